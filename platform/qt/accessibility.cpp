// Accessible names of dialogs and controls, derived from the dialog template's layout.
#include "platform/qt/accessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/accessible_texts.h"
#include "platform/qt/command_source.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/qstring_text.h"
#include "platform/qt/window_table.h"

namespace platform_detail {

// Works on a copy of the shown text. It strips the kashida character and the Unicode bidirectional
// control characters, then trims whitespace, colons and dots from the two ends, then collapses
// inner whitespace. For example, " Total : " becomes "Total". Inner colons and dots stay, so
// "Rate: 5." becomes "Rate: 5".
QString SpokenText(const QString& shown) {
    QString text = shown;
    text.remove(QChar(0x0640));
    text.remove(QRegularExpression(
        QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]")));
    // Only the ends are trimmed: a colon or dot between words is part of what is read.
    text.remove(QRegularExpression(QStringLiteral("^[\\s:.]+|[\\s:.]+$")));
    // simplified() has already turned every whitespace run into a single space, so splitting on
    // one space finds every word.
    QStringList words = text.simplified().split(QChar(' '), Qt::SkipEmptyParts);
    // A word spelled out letter by letter ("د و م") is read as one word.
    bool allSingleLetters = words.size() > 1;
    for (const QString& word : words) {
        allSingleLetters = allSingleLetters && word.size() == 1;
    }
    // For example, "a b c" joins to "abc", while "a bc" stays "a bc" because one word has two
    // letters.
    return words.join(allSingleLetters ? QString() : QStringLiteral(" "));
}

namespace {

// Points at the registered array without copying it, so that array must stay alive for as long as
// any dialog with this template id may still be named.
struct AccessibleTextTable {
    const AccessibleText* texts = nullptr;
    std::size_t count = 0;
};

// A function-local static, so the table exists however early RegisterAccessibleTexts runs. It is
// keyed by template id.
QHash<int, AccessibleTextTable>& AccessibleTextTables() {
    static QHash<int, AccessibleTextTable> tables;
    return tables;
}

// A registered text, with "%1" replaced by the name of the control that opened the dialog.
QString RegisteredText(const wchar_t* text, const QString& opener) {
    // Spoken form first, then substitution, so the opener's name is inserted as it stands. Every
    // "%1" is replaced, and an empty opener leaves nothing in its place.
    QString result = SpokenText(WideToQString(text));
    return result.replace(QStringLiteral("%1"), opener);
}

bool IsFrame(const DialogControl& row) {
    // A button whose type bits say group box counts as a frame, never as a label.
    return row.controlClass == ControlClass::Button && (row.style & BS_TYPEMASK) == BS_GROUPBOX;
}

bool IsLabel(const DialogControl& row) {
    // Any button that is not a frame counts as a label when it has text, not just static texts, so
    // a check box's caption can name the field beside it.
    return (row.controlClass == ControlClass::Static ||
            (row.controlClass == ControlClass::Button && !IsFrame(row))) &&
           row.text != nullptr;
}

bool IsReadOnlyField(const DialogControl& row) {
    // Read-only edits are the result fields that RowLabel looks past.
    return row.controlClass == ControlClass::Edit && (row.style & ES_READONLY) != 0;
}

// The smallest frame around the control's centre, or -1.
int FrameOf(const DialogTemplate& dialogTemplate, const DialogControl& row) {
    // Containment is tested on the control's centre point with inclusive edges. For example, x=10
    // and cx=20 give centreX=20.
    const int centreX = row.x + row.cx / 2;
    const int centreY = row.y + row.cy / 2;
    int best = -1;
    for (std::size_t index = 0; index < dialogTemplate.controlCount; ++index) {
        const DialogControl& frame = dialogTemplate.controls[index];
        // Of nested frames around the centre, the one with the smallest area wins. On equal areas
        // the earlier template row stays, because the comparison is strict.
        if (&frame != &row && IsFrame(frame) && centreX >= frame.x &&
            centreX <= frame.x + frame.cx && centreY >= frame.y && centreY <= frame.y + frame.cy &&
            (best < 0 || frame.cx * frame.cy <
                             dialogTemplate.controls[best].cx * dialogTemplate.controls[best].cy)) {
            best = static_cast<int>(index);
        }
    }
    return best;
}

// Two controls stand on one row when their vertical extents overlap by half the lower one.
bool SameRow(const DialogControl& a, const DialogControl& b) {
    // For example, a.y=10, cy=10 and b.y=14, cy=12 give overlap min(20,26)-max(10,14)=6. Then
    // 2*6=12 >= min(10,12)=10, so the two share a row. Disjoint extents give a negative overlap
    // and fail.
    const int overlap = std::min(a.y + a.cy, b.y + b.cy) - std::max(a.y, b.y);
    return 2 * overlap >= std::min(a.cy, b.cy);
}

// Labels and fields on the field's row in its frame, on one side, nearest first.
std::vector<int> Neighbours(const DialogTemplate& dialogTemplate, int fieldIndex, bool right) {
    // Only labels and edit fields in the same frame as the field, on the same row, count as
    // neighbours. Frames and other controls never do.
    const DialogControl& field = dialogTemplate.controls[fieldIndex];
    const int frame = FrameOf(dialogTemplate, field);
    const int fieldCentre = field.x + field.cx / 2;
    std::vector<int> found;
    for (std::size_t index = 0; index < dialogTemplate.controlCount; ++index) {
        const DialogControl& other = dialogTemplate.controls[index];
        if (static_cast<int>(index) == fieldIndex || IsFrame(other) ||
            (!IsLabel(other) && other.controlClass != ControlClass::Edit) ||
            !SameRow(field, other) || FrameOf(dialogTemplate, other) != frame) {
            continue;
        }
        const int otherCentre = other.x + other.cx / 2;
        // On the right, the other control needs both its centre and its right edge past the
        // field's. On the left, it must end at or before the field's left edge, so overlapping
        // controls are never left neighbours.
        if (right ? (otherCentre > fieldCentre && other.x + other.cx > field.x + field.cx)
                  : (otherCentre < fieldCentre && other.x + other.cx <= field.x)) {
            found.push_back(static_cast<int>(index));
        }
    }
    // Nearest first: on the right by ascending left edge, on the left by descending right edge.
    std::sort(found.begin(), found.end(), [&](int a, int b) {
        const DialogControl& first = dialogTemplate.controls[a];
        const DialogControl& second = dialogTemplate.controls[b];
        return right ? first.x < second.x : first.x + first.cx > second.x + second.cx;
    });
    return found;
}

// A left-hand label only counts when it touches the field, so that the label of the field
// further left is not taken.
constexpr int kTouchingGap = 4;
// A label above counts when it ends at most this many dialog units above the field; the
// label of the row above stands further off.
constexpr int kAboveGap = 5;

std::optional<int> LabelAbove(const DialogTemplate& dialogTemplate, int fieldIndex) {
    const DialogControl& field = dialogTemplate.controls[fieldIndex];
    const int frame = FrameOf(dialogTemplate, field);
    // Of the labels above, the one that covers most of the field's width.
    std::optional<int> best;
    int bestOverlap = 0;
    // Labels in other frames, labels overlapping the field vertically and labels more than
    // kAboveGap above it are all skipped. For example, a field at y=30 and a label at y=20, cy=8
    // give gap 2, which qualifies.
    for (std::size_t index = 0; index < dialogTemplate.controlCount; ++index) {
        const DialogControl& label = dialogTemplate.controls[index];
        const int gap = field.y - (label.y + label.cy);
        const int overlap =
            std::min(field.x + field.cx, label.x + label.cx) - std::max(field.x, label.x);
        // overlap must exceed bestOverlap, which starts at 0, so a label with no horizontal
        // overlap is never chosen. On equal overlap the earlier row stays.
        if (IsLabel(label) && overlap > bestOverlap && gap >= 0 && gap <= kAboveGap &&
            FrameOf(dialogTemplate, label) == frame) {
            best = static_cast<int>(index);
            bestOverlap = overlap;
        }
    }
    return best;
}

// The label that names the field's row, if any.
std::optional<int> RowLabel(const DialogTemplate& dialogTemplate, int fieldIndex) {
    // Walks right from the nearest neighbour. The first label found names the field, read-only
    // fields in between are passed over, and an editable field ends the search.
    for (int index : Neighbours(dialogTemplate, fieldIndex, true)) {
        const DialogControl& other = dialogTemplate.controls[index];
        if (IsLabel(other)) {
            return index;
        }
        if (!IsReadOnlyField(other)) {
            break;
        }
    }
    // Only the nearest left neighbour is tried, and only when the right side gave nothing. For
    // example, a field at x=60 and a label ending at 57 leave a gap of 3 <= kTouchingGap, so the
    // label is taken.
    const std::vector<int> left = Neighbours(dialogTemplate, fieldIndex, false);
    if (!left.empty()) {
        const DialogControl& other = dialogTemplate.controls[left.front()];
        const DialogControl& field = dialogTemplate.controls[fieldIndex];
        if (IsLabel(other) && field.x - (other.x + other.cx) <= kTouchingGap) {
            return left.front();
        }
    }
    return std::nullopt;
}

// Position of the widget in dialog.controls, whose entries run parallel to the template rows.
// Returns -1 when the widget is not there.
int IndexOf(const DialogWindow& dialog, const QWidget* control) {
    for (std::size_t index = 0; index < dialog.controls.size(); ++index) {
        if (dialog.controls[index].data() == control) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

void ApplyRegisteredTexts(DialogWindow& dialog) {
    // Dialogs whose template has no registered texts keep only the names worked out from the
    // layout.
    auto table = AccessibleTextTables().constFind(dialog.templateId);
    if (table == AccessibleTextTables().constEnd()) {
        return;
    }
    QString opener;
    // The opener is the control whose command opened the dialog. Failing that, it is the widget
    // with focus, and if neither exists "%1" is replaced by an empty string.
    QWidget* source = CurrentCommandSource();
    if (source == nullptr) {
        source = QApplication::focusWidget();
    }
    if (source != nullptr) {
        opener = source->accessibleName();
    }
    for (std::size_t index = 0; index < table->count; ++index) {
        const AccessibleText& text = table->texts[index];
        // A control id of 0 addresses the dialog itself. Ids with no control in this dialog are
        // skipped.
        QWidget* target = text.controlId == 0 ? &dialog : dialog.FindControl(text.controlId);
        if (target == nullptr) {
            continue;
        }
        if (text.name != nullptr) {
            target->setAccessibleName(RegisteredText(text.name, opener));
            // A name of its own: the label beside it does not name it for screen readers.
            const int position = IndexOf(dialog, target);
            // The bounds check covers controls beyond the template's rows, which have no recorded
            // labels.
            if (position >= 0 && position < static_cast<int>(dialog.accessibleLabels.size())) {
                dialog.accessibleLabels[position].clear();
            }
        }
        if (text.description != nullptr) {
            target->setAccessibleDescription(RegisteredText(text.description, opener));
        }
    }
}

}  // namespace

// Runs three passes over the controls: the first works out names, the second sets them, and the
// third records frames and labels for the relations.
void NameForScreenReaders(DialogWindow& dialog, const DialogTemplate& dialogTemplate) {
    dialog.setAccessibleName(SpokenText(dialog.windowTitle()));
    // Only rows present both in the template and among the created controls are handled. Extra
    // rows or widgets are ignored.
    const std::size_t count = std::min(dialogTemplate.controlCount, dialog.controls.size());
    std::vector<QString> names(count);
    std::vector<bool> labelled(count, false);

    for (std::size_t index = 0; index < count; ++index) {
        const DialogControl& row = dialogTemplate.controls[index];
        // Labels are named by their own text. Controls that are neither labels nor edits get no
        // name here.
        if (IsLabel(row)) {
            names[index] = SpokenText(WideToQString(row.text));
            continue;
        }
        if (row.controlClass != ControlClass::Edit) {
            continue;
        }
        const int fieldIndex = static_cast<int>(index);
        std::optional<int> rowLabel = RowLabel(dialogTemplate, fieldIndex);
        std::optional<int> above = LabelAbove(dialogTemplate, fieldIndex);
        QStringList parts;
        if (rowLabel) {
            parts << SpokenText(WideToQString(dialogTemplate.controls[*rowLabel].text));
            // A column heading above a result completes its row's name ("overtime, amount").
            if (above && IsReadOnlyField(row)) {
                parts << SpokenText(WideToQString(dialogTemplate.controls[*above].text));
            }
        } else if (above) {
            parts << SpokenText(WideToQString(dialogTemplate.controls[*above].text));
        }
        // A field with no row label and no label above ends with an empty name and stays
        // unlabelled for the second pass.
        names[index] = parts.join(QStringLiteral(" "));
        labelled[index] = !parts.isEmpty();
    }

    for (std::size_t index = 0; index < count; ++index) {
        const DialogControl& row = dialogTemplate.controls[index];
        QWidget* control = dialog.controls[index].data();
        // Template rows whose widget no longer exists are skipped. Their names were worked out but
        // are never set.
        if (control == nullptr) {
            continue;
        }
        if (row.controlClass == ControlClass::Edit && !labelled[index]) {
            const std::vector<int> right =
                Neighbours(dialogTemplate, static_cast<int>(index), true);
            // The nearest right neighbour must itself be an edit field left unlabelled by the
            // first pass. The index check is needed because Neighbours searches the whole
            // template, not just the first count rows.
            const bool captionOnRight =
                !right.empty() && right.front() < static_cast<int>(count) &&
                dialogTemplate.controls[right.front()].controlClass == ControlClass::Edit &&
                !labelled[right.front()];
            auto* caption = captionOnRight
                                ? qobject_cast<QLineEdit*>(dialog.controls[right.front()].data())
                                : nullptr;
            if (caption != nullptr) {
                // An amount beside an editable caption is named by whatever the caption says.
                control->setAccessibleName(SpokenText(caption->text()));
                // The control is the connection's context object, so the connection ends when the
                // named control is destroyed.
                QObject::connect(caption, &QLineEdit::textChanged, control,
                                 [control](const QString& text) {
                                     control->setAccessibleName(SpokenText(text));
                                 });
                continue;
            }
            // Last fallback for an unlabelled field that has no caption: the caption of the
            // smallest frame around it, when that frame has text.
            const int frame = FrameOf(dialogTemplate, row);
            if (frame >= 0 && dialogTemplate.controls[frame].text != nullptr) {
                names[index] = SpokenText(WideToQString(dialogTemplate.controls[frame].text));
            }
        }
        // An empty name leaves whatever accessible name the widget already had.
        if (!names[index].isEmpty()) {
            control->setAccessibleName(names[index]);
        }
    }

    // assign() resets both tables, so calling this again does not keep stale entries.
    dialog.accessibleFrames.assign(count, -1);
    dialog.accessibleLabels.assign(count, {});
    for (std::size_t index = 0; index < count; ++index) {
        const DialogControl& row = dialogTemplate.controls[index];
        // Every control gets its frame, not just edits, because the grouping places labels and
        // buttons in frames too.
        dialog.accessibleFrames[index] = FrameOf(dialogTemplate, row);
        if (row.controlClass != ControlClass::Edit) {
            continue;
        }
        const int fieldIndex = static_cast<int>(index);
        std::optional<int> rowLabel = RowLabel(dialogTemplate, fieldIndex);
        std::optional<int> above = LabelAbove(dialogTemplate, fieldIndex);
        // The row label is recorded before the label above. Only static texts are recorded, so a
        // button that names a field never becomes a Label relation.
        for (std::optional<int> label : {rowLabel, above}) {
            if (label && *label < static_cast<int>(count) &&
                dialogTemplate.controls[*label].controlClass == ControlClass::Static) {
                dialog.accessibleLabels[index].push_back(*label);
            }
        }
    }
    // Comes after the label tables are filled, because a registered name clears the labels
    // recorded for its control.
    ApplyRegisteredTexts(dialog);
}

// Painted text on anything but a dialog window is dropped, and so is text that is empty once
// stripped.
void NotePaintedText(QWidget* window, int x, int y, const QString& text) {
    auto* dialog = dynamic_cast<DialogWindow*>(window);
    const QString spoken = SpokenText(text);
    if (dialog == nullptr || spoken.isEmpty()) {
        return;
    }
    // The key is y, then negated x, so within one y a larger x sorts first under ascending keys. A
    // second paint at the same point replaces the earlier text.
    dialog->paintedTexts[{y, -x}] = spoken;
}

void NameIfAsked(QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    // Any widget can be asked about. Only a dialog that still holds a template from
    // NameForScreenReadersWhenAsked is named; every other widget returns at once.
    const WindowEntry* entry = widget != nullptr ? PeekWindow(HandleOf(widget)) : nullptr;
    if (entry == nullptr || entry->dialog == nullptr || entry->dialog->unnamedTemplate == nullptr) {
        return;
    }
    // Naming sends events that ask about the controls again; by then the names are under way.
    DialogWindow& dialog = *entry->dialog;
    // Uses the stored pointer, so the template given to NameForScreenReadersWhenAsked must still
    // be alive when assistive technology first asks.
    const DialogTemplate* dialogTemplate = std::exchange(dialog.unnamedTemplate, nullptr);
    NameForScreenReaders(dialog, *dialogTemplate);
}

void NameForScreenReadersWhenAsked(DialogWindow& dialog, const DialogTemplate& dialogTemplate) {
    // Only stores the pointer. A second call before anyone asks replaces the template, and the
    // names are worked out once from whichever template is stored then.
    dialog.unnamedTemplate = &dialogTemplate;
}

}  // namespace platform_detail

void RegisterAccessibleTexts(int templateId, const AccessibleText* texts, std::size_t count) {
    // A later registration for the same template id replaces the earlier table. The array is kept
    // by pointer, not copied.
    platform_detail::AccessibleTextTables()[templateId] = {texts, count};
}
