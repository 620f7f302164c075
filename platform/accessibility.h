// Names for screen readers: what assistive technology announces for a dialog and its controls.
#pragma once

#include "platform/dialog_template.h"

namespace platform_detail {

class DialogWindow;

// Gives the dialog its title as accessible name, each static text and button its text, and
// each edit field the name of the label beside it, found from the template's geometry: the
// label on the field's row to its right (read-only fields between them share it, as a row of
// results does), else a label touching its left end, else the label just above it. A field
// with no label names itself after the editable caption on its right, following the caption's
// text as it changes, or else after its frame. Read-only fields are announced as such by Qt.
// Does not change what the dialog shows or how it behaves.
void NameForScreenReaders(DialogWindow& dialog, const DialogTemplate& dialogTemplate);

// The same, put off until assistive technology first asks Qt about the dialog or one of its
// controls: a program nobody reads aloud never works the names out.
void NameForScreenReadersWhenAsked(DialogWindow& dialog, const DialogTemplate& dialogTemplate);

}  // namespace platform_detail
