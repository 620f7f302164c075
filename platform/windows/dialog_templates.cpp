// The program's template tables as real in-memory dialog templates, the dialog class that
// carries the program's icon, and the dialog calls that look templates up by number.
#include <map>
#include <vector>

#include "platform/dialog_template.h"
#include "platform/windows/control_subclasses.h"
#include "platform/windows/windows_api.h"

namespace {

// The system's predefined control classes, named by their ordinal in a template.
constexpr WORD kButtonAtom = 0x0080;
constexpr WORD kEditAtom = 0x0081;
constexpr WORD kStaticAtom = 0x0082;

struct Registry {
    // Built once per registration; a dialog reads its template only while being created.
    std::map<int, std::vector<WORD>> templates;
    int firstIconId = 0;
    bool classRegistered = false;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// The template is a sequence of 16-bit words; these append its parts in its layout.
class TemplateWriter {
  public:
    void Word(WORD value) { words_.push_back(value); }
    void Dword(DWORD value) {
        Word(static_cast<WORD>(value & 0xFFFF));
        Word(static_cast<WORD>(value >> 16));
    }
    void Short(int value) { Word(static_cast<WORD>(static_cast<short>(value))); }
    // A null text is written as an empty one.
    void Text(const wchar_t* text) {
        for (const wchar_t* c = text; c != nullptr && *c != L'\0'; ++c) {
            Word(static_cast<WORD>(*c));
        }
        Word(0);
    }
    // Each control's part starts on a 4-byte boundary of the template.
    void AlignToDword() {
        if (words_.size() % 2 != 0) {
            Word(0);
        }
    }
    std::vector<WORD> Take() { return std::move(words_); }

  private:
    std::vector<WORD> words_;
};

WORD ClassAtom(ControlClass controlClass) {
    switch (controlClass) {
        case ControlClass::Button:
            return kButtonAtom;
        case ControlClass::Edit:
            return kEditAtom;
        case ControlClass::Static:
            return kStaticAtom;
    }
    return kStaticAtom;
}

std::vector<WORD> BuildTemplate(const DialogTemplate& table) {
    TemplateWriter writer;
    writer.Dword(table.style);
    writer.Dword(table.exStyle);
    writer.Word(static_cast<WORD>(table.controlCount));
    writer.Short(table.x);
    writer.Short(table.y);
    writer.Short(table.cx);
    writer.Short(table.cy);
    writer.Word(0);  // no menu
    writer.Text(kDialogClassName);
    writer.Text(table.title);
    if ((table.style & DS_SETFONT) != 0) {
        writer.Word(static_cast<WORD>(table.pointSize));
        writer.Text(table.fontFace);
    }
    for (std::size_t index = 0; index < table.controlCount; ++index) {
        const DialogControl& control = table.controls[index];
        writer.AlignToDword();
        writer.Dword(control.style);
        writer.Dword(control.exStyle);
        writer.Short(control.x);
        writer.Short(control.y);
        writer.Short(control.cx);
        writer.Short(control.cy);
        writer.Word(static_cast<WORD>(control.id));  // -1 becomes 0xFFFF, "no identifier"
        writer.Word(0xFFFF);
        writer.Word(ClassAtom(control.controlClass));
        writer.Text(control.text);
        writer.Word(0);  // no creation data
    }
    return writer.Take();
}

HICON LoadProgramIcon(HINSTANCE module, int id, int sizeMetric) {
    const int size = GetSystemMetrics(sizeMetric);
    return static_cast<HICON>(
        LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

void EnsureDialogClass() {
    Registry& registry = TheRegistry();
    if (registry.classRegistered) {
        return;
    }
    HINSTANCE module = GetModuleHandleW(nullptr);
    WNDCLASSEXW dialogClass{};
    dialogClass.cbSize = sizeof dialogClass;
    dialogClass.style = CS_DBLCLKS | CS_SAVEBITS | CS_GLOBALCLASS;
    dialogClass.lpfnWndProc = DefDlgProcW;
    dialogClass.cbWndExtra = DLGWINDOWEXTRA;
    dialogClass.hInstance = module;
    dialogClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
    dialogClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_3DFACE + 1));
    dialogClass.lpszClassName = kDialogClassName;
    if (registry.firstIconId != 0) {
        dialogClass.hIcon = LoadProgramIcon(module, registry.firstIconId, SM_CXICON);
        dialogClass.hIconSm = LoadProgramIcon(module, registry.firstIconId, SM_CXSMICON);
    }
    registry.classRegistered = RegisterClassExW(&dialogClass) != 0;
}

}  // namespace

// Persian and Arabic-Indic digits typed into digits-only fields (digits_fields.cpp).
void EnsureOtherScriptDigitsTyped();

namespace {

// A template name that is a number (as MAKEINTRESOURCEW makes it) and registered.
const DLGTEMPLATE* FindTemplate(LPCWSTR templateName) {
    if (!IS_INTRESOURCE(templateName)) {
        return nullptr;
    }
    const int id = static_cast<int>(reinterpret_cast<UINT_PTR>(templateName));
    const auto& templates = TheRegistry().templates;
    auto found = templates.find(id);
    if (found == templates.end()) {
        return nullptr;
    }
    return reinterpret_cast<const DLGTEMPLATE*>(found->second.data());
}

// A null instance means the program's own file, as for the system's calls.
HINSTANCE ProgramInstance(HINSTANCE instance) {
    return instance != nullptr ? instance : GetModuleHandleW(nullptr);
}

}  // namespace

void RegisterDialogTemplate(int id, const DialogTemplate& dialogTemplate) {
    TheRegistry().templates[id] = BuildTemplate(dialogTemplate);
}

// The pictures themselves are the program's icon resources, made from the same images when the
// program is built; here only the number of the first group is kept.
void RegisterIconResource(int id, const char* const*, const char* const*) {
    Registry& registry = TheRegistry();
    if (registry.firstIconId == 0 || id < registry.firstIconId) {
        registry.firstIconId = id;
    }
}

INT_PTR RegisteredDialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner,
                                  DLGPROC dialogProc, LPARAM initParam) {
    const DLGTEMPLATE* found = FindTemplate(templateName);
    if (found == nullptr) {
        // The system's own call, for a template among the program file's resources.
        return DialogBoxParamW(instance, templateName, owner, dialogProc, initParam);
    }
    EnsureDialogClass();
    EnsureOtherScriptDigitsTyped();
    EnsureControlsSubclassed();
    return DialogBoxIndirectParamW(ProgramInstance(instance), found, owner, dialogProc, initParam);
}

HWND RegisteredCreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner,
                                  DLGPROC dialogProc, LPARAM initParam) {
    const DLGTEMPLATE* found = FindTemplate(templateName);
    if (found == nullptr) {
        return CreateDialogParamW(instance, templateName, owner, dialogProc, initParam);
    }
    EnsureDialogClass();
    EnsureOtherScriptDigitsTyped();
    EnsureControlsSubclassed();
    return CreateDialogIndirectParamW(ProgramInstance(instance), found, owner, dialogProc,
                                      initParam);
}
