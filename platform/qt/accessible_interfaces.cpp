// How the layer's dialogs and controls, and the line edits of Qt's own dialogs, appear to
// screen readers: roles, relations, grouping by frames, whole-text attribute runs and
// announcements.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <vector>

#include "platform/qt/accessibility.h"
#include "platform/qt/controls.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/window_table.h"
#include "platform/win32.h"

namespace platform_detail {

namespace {

// Set while the factory lets Qt make its own interface of an object, to wrap it.
bool askingQt = false;

QAccessibleInterface* QtInterfaceOf(QObject* object) {
    // While the flag is set, MakeInterface returns nullptr, so Qt falls back to its own interface
    // for the object instead of asking this factory again.
    askingQt = true;
    QAccessibleInterface* inner = QAccessible::queryAccessibleInterface(object);
    askingQt = false;
    return inner;
}

DialogWindow* DialogOfControl(const QWidget* control) {
    // Only a control whose direct parent is a DialogWindow has a dialog. Deeper descendants and
    // Qt's own dialogs get nullptr.
    return control == nullptr ? nullptr : dynamic_cast<DialogWindow*>(control->parentWidget());
}

int IndexOfControl(const DialogWindow& dialog, const QWidget* control) {
    for (std::size_t index = 0; index < dialog.controls.size(); ++index) {
        if (dialog.controls[index].data() == control) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

int FrameIndexOf(const DialogWindow& dialog, int index) {
    // -1 for any out-of-range index, including -1 from a control that is not in the table. Such
    // controls are grouped directly under the dialog.
    return index >= 0 && index < static_cast<int>(dialog.accessibleFrames.size())
               ? dialog.accessibleFrames[index]
               : -1;
}

// What holds the control for screen readers: the frame it stands in, else its dialog. The
// frames are drawn beside the controls, not around them as parents, so the grouping that a
// screen reader announces on entering a frame is made here.
QAccessibleInterface* ContainerOf(QWidget* control) {
    DialogWindow* dialog = DialogOfControl(control);
    if (dialog == nullptr) {
        return nullptr;
    }
    const int frame = FrameIndexOf(*dialog, IndexOfControl(*dialog, control));
    // A frame whose widget is gone falls back to the dialog, so the control still has a parent.
    if (frame >= 0 && dialog->controls[frame] != nullptr) {
        return QAccessible::queryAccessibleInterface(dialog->controls[frame].data());
    }
    return QAccessible::queryAccessibleInterface(dialog);
}

// The controls directly in the dialog (frame -1) or in one of its frames, in template order.
std::vector<QWidget*> ControlsIn(const DialogWindow& dialog, int frame) {
    // Frames themselves are included under their own container, so each frame appears once as a
    // child of the level that holds it.
    std::vector<QWidget*> found;
    for (std::size_t index = 0; index < dialog.controls.size(); ++index) {
        QWidget* control = dialog.controls[index].data();
        if (control != nullptr && FrameIndexOf(dialog, static_cast<int>(index)) == frame) {
            found.push_back(control);
        }
    }
    return found;
}

using Relations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;

// A field's labels (Label: they label it), or a label's fields (Labelled: it labels them).
Relations LabelRelations(QWidget* control, QAccessible::Relation match) {
    Relations relations;
    DialogWindow* dialog = DialogOfControl(control);
    if (dialog == nullptr) {
        return relations;
    }
    const int index = IndexOfControl(*dialog, control);
    for (std::size_t field = 0; field < dialog->accessibleLabels.size(); ++field) {
        for (int label : dialog->accessibleLabels[field]) {
            QWidget* other = nullptr;
            QAccessible::Relation relation = QAccessible::Label;
            if (static_cast<int>(field) == index) {
                other = dialog->controls[label].data();
            } else if (label == index) {
                other = dialog->controls[field].data();
                relation = QAccessible::Labelled;
            }
            if (other != nullptr && (match & relation) != 0) {
                relations.append({QAccessible::queryAccessibleInterface(other), relation});
            }
        }
    }
    return relations;
}

// The texts a dialog's procedure paints, as one label in reading order.
class PaintedTextAccessible : public QAccessibleInterface {
  public:
    explicit PaintedTextAccessible(DialogWindow* dialog) : dialog_(dialog) {}
    bool isValid() const override { return dialog_ != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return dialog_ != nullptr ? dialog_->windowHandle() : nullptr;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(dialog_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text which) const override {
        if (which != QAccessible::Name || dialog_ == nullptr) {
            return {};
        }
        QStringList lines;
        // Lines follow the order the dialog's paintedTexts container iterates in, which is the
        // order of its (y, -x) keys.
        for (const auto& [position, text] : dialog_->paintedTexts) {
            lines << text;
        }
        return lines.join(QChar('\n'));
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        // Painted texts have no bounds of their own, so the whole dialog's area is reported.
        return dialog_ != nullptr ? QRect(dialog_->mapToGlobal(QPoint(0, 0)), dialog_->size())
                                  : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        state.invisible = dialog_ == nullptr || !dialog_->isVisible();
        return state;
    }

  private:
    QPointer<DialogWindow> dialog_;
};

// A window without owner (the main form) is the program's window; a question with one text and its
// buttons is an alert whose description is the question; every other window is a dialog.
QAccessible::Role DialogRole(const DialogWindow& dialog) {
    int texts = 0;
    int fields = 0;
    bool defaultButton = false;
    for (const auto& control : dialog.controls) {
        texts += dynamic_cast<StaticText*>(control.data()) != nullptr ? 1 : 0;
        fields += dynamic_cast<EditField*>(control.data()) != nullptr ? 1 : 0;
        if (auto* button = dynamic_cast<PushButton*>(control.data())) {
            defaultButton = defaultButton || (button->windowStyle & 0x0F) == BS_DEFPUSHBUTTON;
        }
    }
    if (texts == 1 && fields == 0 && defaultButton) {
        return QAccessible::AlertMessage;
    }
    if (dialog.parentWidget() == nullptr) {
        return QAccessible::Window;
    }
    return QAccessible::Dialog;
}

class DialogAccessible : public QAccessibleWidget {
  public:
    explicit DialogAccessible(DialogWindow* dialog)
        : QAccessibleWidget(dialog, QAccessible::Dialog), dialog_(dialog) {}

    // Deletes the painted-text interface only while its id still resolves, so an interface already
    // removed is not deleted again.
    ~DialogAccessible() override {
        if (paintedId_ != 0 && QAccessible::accessibleInterface(paintedId_) != nullptr) {
            QAccessible::deleteAccessibleInterface(paintedId_);
        }
    }

    // Asked each time: the interface may be made while the dialog still makes its controls.
    QAccessible::Role role() const override {
        return dialog_ != nullptr ? DialogRole(*dialog_) : QAccessible::Dialog;
    }

    QString text(QAccessible::Text which) const override {
        // When no description was set, an alert borrows the accessible name of its first static
        // text, which is the question.
        if (which == QAccessible::Description && role() == QAccessible::AlertMessage &&
            dialog_ != nullptr && dialog_->accessibleDescription().isEmpty()) {
            for (const auto& control : dialog_->controls) {
                if (dynamic_cast<StaticText*>(control.data()) != nullptr) {
                    return control->accessibleName();
                }
            }
        }
        return QAccessibleWidget::text(which);
    }

    // Rebuilt on every call, so indices hold only while the controls, the painted texts and the
    // announcer stay as they are. The order is top-level controls, then painted text, then
    // announcer.
    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QAccessibleInterface*> children = Children();
        return index >= 0 && index < static_cast<int>(children.size()) ? children[index] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<QAccessibleInterface*> children = Children();
        for (std::size_t index = 0; index < children.size(); ++index) {
            if (children[index] == child) {
                return static_cast<int>(index);
            }
        }
        return -1;
    }

  private:
    std::vector<QAccessibleInterface*> Children() const {
        std::vector<QAccessibleInterface*> children;
        if (dialog_ == nullptr) {
            return children;
        }
        for (QWidget* control : ControlsIn(*dialog_, -1)) {
            children.push_back(QAccessible::queryAccessibleInterface(control));
        }
        if (!dialog_->paintedTexts.empty()) {
            // Registered lazily, the first time painted text exists, and reused afterwards. That
            // is why paintedId_ is mutable in a const method.
            if (paintedId_ == 0) {
                paintedId_ =
                    QAccessible::registerAccessibleInterface(new PaintedTextAccessible(dialog_));
            }
            children.push_back(QAccessible::accessibleInterface(paintedId_));
        }
        if (dialog_->announcer != nullptr) {
            children.push_back(QAccessible::queryAccessibleInterface(dialog_->announcer.data()));
        }
        return children;
    }

    QPointer<DialogWindow> dialog_;
    mutable QAccessible::Id paintedId_ = 0;
};

// Frames are panels named by their caption, holding the controls that stand in them.
class FrameAccessible : public QAccessibleWidget {
  public:
    explicit FrameAccessible(GroupFrame* frame)
        : QAccessibleWidget(frame, QAccessible::Grouping), frame_(frame) {}

    QString text(QAccessible::Text which) const override {
        if (which == QAccessible::Name && frame_ != nullptr) {
            // The caption is read in its spoken form, without kashida or framing colons.
            return SpokenText(frame_->text);
        }
        return QAccessibleWidget::text(which);
    }
    QAccessibleInterface* parent() const override { return ContainerOf(frame_.data()); }
    int childCount() const override { return static_cast<int>(Controls().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QWidget*> controls = Controls();
        return index >= 0 && index < static_cast<int>(controls.size())
                   ? QAccessible::queryAccessibleInterface(controls[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<QWidget*> controls = Controls();
        for (std::size_t index = 0; index < controls.size(); ++index) {
            if (child != nullptr && child->object() == controls[index]) {
                return static_cast<int>(index);
            }
        }
        return -1;
    }

  private:
    std::vector<QWidget*> Controls() const {
        DialogWindow* dialog = DialogOfControl(frame_.data());
        if (dialog == nullptr) {
            return {};
        }
        // The frame's own template index is the frame key that ControlsIn matches.
        return ControlsIn(*dialog, IndexOfControl(*dialog, frame_.data()));
    }

    QPointer<GroupFrame> frame_;
};

class LabelAccessible : public QAccessibleWidget {
  public:
    explicit LabelAccessible(StaticText* label)
        : QAccessibleWidget(label, QAccessible::StaticText), label_(label) {}
    QAccessibleInterface* parent() const override { return ContainerOf(label_.data()); }
    QAccessible::State state() const override {
        // Qt's state for the label is kept, with readOnly added.
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }
    Relations relations(QAccessible::Relation match) const override {
        return LabelRelations(label_.data(), match);
    }

  private:
    QPointer<StaticText> label_;
};

// What a screen reader is told once, wherever the focus is: a notification whose name is
// the announced text, shown anew for each announcement.
class Announcer : public QWidget {
  public:
    explicit Announcer(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 1, 1);
    }
};

class AnnouncerAccessible : public QAccessibleWidget {
  public:
    explicit AnnouncerAccessible(Announcer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification) {}
};

// Qt's own interface of a line edit or push button, with what the layer adds: attribute runs
// over the whole text (Qt's runs are empty, and a screen reader then drops the last
// character of every value), the labels of a field, the grouping by frames and the default
// button's state.
class ControlAccessible : public QAccessibleInterface, public QAccessibleTextInterface {
  public:
    ControlAccessible(QWidget* widget, QAccessibleInterface* inner)
        : widget_(widget), inner_(inner), innerId_(QAccessible::uniqueId(inner)) {}

    ~ControlAccessible() override {
        // Deletes the inner interface only while its id still maps to it, so one that Qt has
        // already removed is not deleted twice.
        if (QAccessible::accessibleInterface(innerId_) == inner_) {
            QAccessible::deleteAccessibleInterface(innerId_);
        }
    }

    // Invalid once the widget is destroyed, even if the inner interface still reports valid.
    bool isValid() const override { return widget_ != nullptr && inner_->isValid(); }
    QObject* object() const override { return widget_.data(); }
    QWindow* window() const override { return inner_->window(); }
    Relations relations(QAccessible::Relation match) const override {
        Relations relations = inner_->relations(match);
        // Label relations are added only for controls directly in a layer dialog. Qt's own dialogs
        // keep just Qt's relations.
        if (DialogOfControl(widget_.data()) != nullptr) {
            relations.append(LabelRelations(widget_.data(), match));
        }
        return relations;
    }
    QAccessibleInterface* focusChild() const override { return inner_->focusChild(); }
    QAccessibleInterface* childAt(int x, int y) const override { return inner_->childAt(x, y); }
    QAccessibleInterface* parent() const override {
        QAccessibleInterface* container = ContainerOf(widget_.data());
        // Controls outside layer dialogs keep the parent Qt gives them.
        return container != nullptr ? container : inner_->parent();
    }
    QAccessibleInterface* child(int index) const override { return inner_->child(index); }
    int childCount() const override { return inner_->childCount(); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return inner_->indexOfChild(child);
    }
    QString text(QAccessible::Text which) const override { return inner_->text(which); }
    void setText(QAccessible::Text which, const QString& text) override {
        inner_->setText(which, text);
    }
    QRect rect() const override { return inner_->rect(); }
    QAccessible::Role role() const override { return inner_->role(); }
    QAccessible::State state() const override {
        QAccessible::State state = inner_->state();
        if (auto* button = dynamic_cast<PushButton*>(widget_.data())) {
            // Set from the low four style bits on every query, so a change of default button shows
            // at the next query.
            state.defaultButton = (button->windowStyle & 0x0F) == BS_DEFPUSHBUTTON;
        }
        return state;
    }
    QColor foregroundColor() const override { return inner_->foregroundColor(); }
    QColor backgroundColor() const override { return inner_->backgroundColor(); }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The text interface is answered by this object so that attributes() is overridden. It is
        // offered only when the inner interface has one, because Text() would otherwise be null.
        if (type == QAccessible::TextInterface) {
            return inner_->textInterface() != nullptr ? static_cast<QAccessibleTextInterface*>(this)
                                                      : nullptr;
        }
        return inner_->interface_cast(type);
    }

    void selection(int index, int* start, int* end) const override {
        Text()->selection(index, start, end);
    }
    int selectionCount() const override { return Text()->selectionCount(); }
    void addSelection(int start, int end) override { Text()->addSelection(start, end); }
    void removeSelection(int index) override { Text()->removeSelection(index); }
    void setSelection(int index, int start, int end) override {
        Text()->setSelection(index, start, end);
    }
    int cursorPosition() const override { return Text()->cursorPosition(); }
    void setCursorPosition(int position) override { Text()->setCursorPosition(position); }
    QString text(int start, int end) const override { return Text()->text(start, end); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override {
        return Text()->textBeforeOffset(offset, boundary, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override {
        return Text()->textAfterOffset(offset, boundary, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        return Text()->textAtOffset(offset, boundary, start, end);
    }
    int characterCount() const override { return Text()->characterCount(); }
    QRect characterRect(int offset) const override { return Text()->characterRect(offset); }
    int offsetAtPoint(const QPoint& point) const override { return Text()->offsetAtPoint(point); }
    void scrollToSubstring(int start, int end) override { Text()->scrollToSubstring(start, end); }
    // One run over the whole text, in the program's language.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = Text()->characterCount();
        // The offset is ignored: whatever offset is asked, the run spans 0 to characterCount. For
        // example, "123" gives a run from 0 to 3.
        return QStringLiteral("language:fa;");
    }

  private:
    QAccessibleTextInterface* Text() const { return inner_->textInterface(); }

    QPointer<QWidget> widget_;
    QAccessibleInterface* inner_;
    QAccessible::Id innerId_;
};

QAccessibleInterface* MakeInterface(const QString& className, QObject* object) {
    // Returning nullptr lets Qt use its own factories. The askingQt check also stops the factory
    // from wrapping the interface Qt is making for QtInterfaceOf.
    if (askingQt || object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    // Names the dialog before any interface describes it, so the first name reported is already
    // the worked-out one.
    NameIfAsked(object);
    // The layer's own classes are tested before the class name. Only the exact class names
    // QLineEdit and QPushButton are wrapped, so other widgets keep Qt's default interfaces.
    if (auto* dialog = dynamic_cast<DialogWindow*>(object)) {
        return new DialogAccessible(dialog);
    }
    if (auto* label = dynamic_cast<StaticText*>(object)) {
        return new LabelAccessible(label);
    }
    if (auto* frame = dynamic_cast<GroupFrame*>(object)) {
        return new FrameAccessible(frame);
    }
    if (auto* announcer = dynamic_cast<Announcer*>(object)) {
        return new AnnouncerAccessible(announcer);
    }
    if (className == QLatin1String("QLineEdit") || className == QLatin1String("QPushButton")) {
        QAccessibleInterface* inner = QtInterfaceOf(object);
        if (inner == nullptr) {
            return nullptr;
        }
        return new ControlAccessible(static_cast<QWidget*>(object), inner);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
    // The static flag keeps the factory from being installed twice.
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(MakeInterface);
        installed = true;
    }
}

void AnnounceControl(QWidget* control) {
    DialogWindow* dialog = DialogOfControl(control);
    // Does nothing while no assistive technology is active, or when the control is not directly in
    // a layer dialog.
    if (dialog == nullptr || !QAccessible::isActive()) {
        return;
    }
    QString text = control->accessibleName();
    if (auto* field = qobject_cast<QLineEdit*>(control)) {
        // For a line edit, the name is followed by its current text. Trimming removes the joining
        // space when the name is empty.
        text = (text + QChar(' ') + field->text()).trimmed();
    }
    if (dialog->announcer == nullptr) {
        // Created lazily, once per dialog, and owned by the dialog as its child widget.
        dialog->announcer = new Announcer(dialog);
    }
    // After the events of the command that made the text, such as the focus going back to
    // the form when a dialog closes, which would cut the announcement short.
    QPointer<QWidget> announcer = dialog->announcer;
    // The announcer is the timer's context, so the announcement is dropped if the announcer is
    // destroyed before the event loop runs it.
    QTimer::singleShot(0, announcer, [announcer, text] {
        // Hiding it before renaming and showing it again presents the notification anew, even when
        // the text repeats the last one.
        announcer->hide();
        announcer->setAccessibleName(text);
        announcer->show();
    });
}

}  // namespace platform_detail

void NotifyWinEvent(DWORD event, HWND window, LONG objectId, LONG childId) {
    const platform_detail::WindowEntry* entry = platform_detail::PeekWindow(window);
    // Acts only on a live-region change reported for a control's own client area. Dialog windows,
    // unknown handles and every other event are ignored.
    if (event != EVENT_OBJECT_LIVEREGIONCHANGED || entry == nullptr || entry->isDialog ||
        objectId != OBJID_CLIENT || childId != CHILDID_SELF) {
        return;
    }
    platform_detail::AnnounceControl(entry->widget);
}
