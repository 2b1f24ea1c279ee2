#pragma once
// Zolva's desktop layer: Win32-shaped windows, input, drawing and system services over Qt 6.
// The only code that includes Qt. Which header has what:
//
//   application.h       StartPlatform / StopPlatform (the application object; xcb under Wayland)
//   display_check.h     CheckDisplay: no desktop to show the windows on, said in one line
//   display_loss.h      the X display gone while Qt connects or later: one line, status 1
//   quit_signals.h      SIGTERM and SIGINT handed to the program as the main window's close
//   geometry.h          Point, Rect, PtInRect
//   window.h            WindowHandle, CreateWindowEx (popups and controls), ShowWindow,
//                       SetWindowPos (move, size, topmost), states, rectangles, titles,
//                       EnableWindow, activation and focus, tool-window style, background
//                       pattern, control colours and fonts
//   message.h           Message, WM_* numbers, SendMessage / PostMessage, PeekMessage /
//                       DispatchMessage, PollMessage (one message per poll and what it produced),
//                       DrainMessages, procedure chains (SetWindowProcedure, CallWindowProc),
//                       DefWindowProc (the system move on WM_NCLBUTTONDOWN + HTCAPTION)
//   window_property.h   SetProp / GetProp / RemoveProp (names without letter case)
//   picture_control.h   STM_SETIMAGE, Static_SetImage (picture controls take their image's size)
//   list_box.h          LB_* and ListBox_* (rows, selection, top row, row pitch, selected look)
//   rich_edit.h         EM_STREAMIN with SF_RTF through a chunked callback
//   tooltip.h           Tooltip_AddTool, colours, frame colour, maximum width
//   mouse.h             GetCursorPos, GetAsyncKeyState, GetSystemMetrics, WindowFromPoint,
//                       ChildWindowFromPoint, ClipCursor, SetCapture, TrackMouseEvent,
//                       mouse_event, LoadCursor / SetCursor
//   window_animation.h  AnimateWindow (blend fade-in, roll-up on hide)
//   popup_menu.h        CreatePopupMenu, AppendMenu, TrackPopupMenu
//   message_box.h       MessageBox
//   file_dialog.h       GetOpenFileName, GetSaveFileName
//   folder_dialog.h     SHBrowseForFolder
//   tray_icon.h         Shell_NotifyIcon, IsTrayAvailable
//   shell_execute.h     ShellExecute "open" of a web address
//   media_controls.h    the desktop's media controls (MPRIS 2 on the session bus): requests
//                       queued for the program, the state it publishes
//   file_drop.h         DragAcceptFiles: files dropped from the desktop, queued for the program
//   dialog_hook.h       SetDialogHook: tests answer dialogs, message boxes and menus
//   synthetic_input.h   input as the desktop would give it, for tests
//   update_windows.h    UpdateWindows: paints served during a long task, input left waiting
//   bitmap.h            Bitmap, Pixel, Rgb
//   font.h              Font, font resolution ("Tahoma", "Arial")
//   bitmap_draw.h       drawing into bitmaps: pixels, lines, boxes, copies
//   text_draw.h         TextOut and GetTextExtent: text drawn into bitmaps and measured
//   text_encoding.h     outside text as UTF-8: valid UTF-8 kept, anything else read as
//                       Windows-1252
//   png_decode.h        PNG decoding from memory
//   icon_decode.h       16×16 icon decoding
//   system.h            Sleep, GetTickCount, temporary folder, program path, current folder
//   directory_search.h  wildcard directory search
//   file.h              file creation with sharing rules
//   library.h           LoadLibrary / GetProcAddress / FreeLibrary

#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/bitmap_draw.h"
#include "platform/dialog_hook.h"
#include "platform/directory_search.h"
#include "platform/display_check.h"
#include "platform/display_loss.h"
#include "platform/file.h"
#include "platform/file_dialog.h"
#include "platform/file_drop.h"
#include "platform/folder_dialog.h"
#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/icon_decode.h"
#include "platform/library.h"
#include "platform/list_box.h"
#include "platform/media_controls.h"
#include "platform/message.h"
#include "platform/message_box.h"
#include "platform/mouse.h"
#include "platform/picture_control.h"
#include "platform/png_decode.h"
#include "platform/popup_menu.h"
#include "platform/quit_signals.h"
#include "platform/rich_edit.h"
#include "platform/shell_execute.h"
#include "platform/synthetic_input.h"
#include "platform/system.h"
#include "platform/text_draw.h"
#include "platform/text_encoding.h"
#include "platform/tooltip.h"
#include "platform/tray_icon.h"
#include "platform/update_windows.h"
#include "platform/window.h"
#include "platform/window_animation.h"
#include "platform/window_property.h"
