// Names for screen readers: what assistive technology announces for a dialog and its controls.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/dialog_template.h"

namespace platform_detail {

class DialogWindow;

// Gives the dialog its title as accessible name, each static text and button its text, and
// each edit field the name of the label beside it, found from the template's geometry: the
// label on the field's row to its right (read-only fields between them share it, as a row of
// results does), else a label touching its left end, else the label just above it. A field
// with no label names itself after the editable caption on its right, following the caption's
// text as it changes, or else after its frame. Read-only fields are announced as such by Qt.
// Also records the labels of each field and the frame each control stands in, for the
// relations and the grouping that screen readers are shown, and applies the texts registered
// for the template. Does not change what the dialog shows or how it behaves.
void NameForScreenReaders(DialogWindow& dialog, const DialogTemplate& dialogTemplate);

// The same, put off until assistive technology first asks Qt about the dialog or one of its
// controls (NameIfAsked): a program nobody reads aloud never works the names out.
void NameForScreenReadersWhenAsked(DialogWindow& dialog, const DialogTemplate& dialogTemplate);

// Names the dialog of object, if it waits to be named; the interface factory calls it for
// every object Qt is asked about, before it describes the object.
void NameIfAsked(QObject* object);

// Labels and captions are stretched with kashida, spaced for width and framed by colons and
// dots pointing at their field; a screen reader should read just the words.
QString SpokenText(const QString& shown);

// Makes Qt describe the layer's dialogs and controls, and the line edits of Qt's own
// dialogs, through the interfaces of accessible_interfaces.cpp. Costs nothing until an
// assistive technology asks for the first interface; calling it again does nothing.
void InstallAccessibleInterfaces();

// Keeps a text the dialog's procedure paints, for screen readers: painted texts have no
// control of their own.
void NotePaintedText(QWidget* window, int x, int y, const QString& text);

// Announces the control's name and text to screen readers without moving the focus.
void AnnounceControl(QWidget* control);

}  // namespace platform_detail
