// The application: its set-up, the program's icon, and Qt's own texts in Persian.
#pragma once

#include <Qt>

namespace platform_detail {

// Application set-up shared by the program start and the test programs.
void PrepareApplication();

// Shows the program's first icon group on every window, once the application exists.
void ApplyProgramIcon();

// Qt's Persian translation, for the texts Qt supplies itself: call before making one of Qt's
// own dialogs (print, file, message box).
void EnsureQtTranslation();
// The direction of the language of the texts Qt supplies (right to left once its Persian
// translation is loaded), for the dialogs that are Qt's own. Loads the translation.
Qt::LayoutDirection QtDialogDirection();

}  // namespace platform_detail
