#!/bin/sh
# Regenerates every picture, the tray icon and the information document of the skin, then the
# contact sheet and the 2x background in docs/ for review.
set -e
here=$(cd "$(dirname "$0")" && pwd)
python3 "$here/make_art.py"
python3 "$here/../../tools/contact_sheet/contact_sheet.py"
