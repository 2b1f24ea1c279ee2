#pragma once
// Picture controls (WindowClass::Static): draw their image at the top-left corner and take the
// image's size whenever one is set. STM_SETIMAGE goes through the control's procedure chain, so a
// replacing procedure sees it; the default procedure stores the image and repaints at once.
// With SS_NOTIFY a left press tells the parent WM_COMMAND(CN_LEFTCLICK), and the second press of
// a double click WM_COMMAND(CN_LEFTDOUBLECLICK).

#include "platform/bitmap.h"
#include "platform/message.h"

constexpr unsigned STM_SETIMAGE = 0x0172;  // wParam: IMAGE_BITMAP; lParam: BitmapParam(image)
constexpr unsigned STM_GETIMAGE = 0x0173;  // returns BitmapParam of the image shown, or 0
constexpr WParam IMAGE_BITMAP = 0;

// Carries an image in a message's lParam; valid while the message is being handled. The control
// keeps its own reference, so the caller may drop the image afterwards.
LParam BitmapParam(const BitmapHandle& image);
BitmapHandle BitmapFromParam(LParam lParam);

// SendMessage(control, STM_SETIMAGE, IMAGE_BITMAP, BitmapParam(image)). A null image clears the
// picture and keeps the size.
void Static_SetImage(WindowHandle control, const BitmapHandle& image);

// The image the control shows now; nullptr when none.
BitmapHandle Static_GetImage(WindowHandle control);
