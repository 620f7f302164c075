// The payslip test's printer: an enhanced metafile in place of a real printer's context.
#pragma once

#include "platform/win32.h"

// The page drawn by the last print command, or null; the caller deletes it.
HENHMETAFILE TakeRecordedPage();

// Makes the next print command draw on a white A4 page at the screen's resolution, as paper
// shows it, and save it as a picture under the name given (see SaveBitmap); after that one
// command, pages are recorded again. A metafile played back under Wine loses the joining of
// Persian letters, a page drawn directly keeps it.
void PrintNextPageAsPicture(const char* fileName);
