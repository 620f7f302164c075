// The payslip test's printer: an enhanced metafile in place of a real printer's context.
#pragma once

#include "platform/win32.h"

// The page drawn by the last print command, or null; the caller deletes it.
HENHMETAFILE TakeRecordedPage();
