// The payslip's fixed labels in the code page they are drawn in.
#include "print/payslip_layout.h"

#include "platform/text_codec.h"

namespace payslip {

const std::string& LabelBytes(Label label) {
    static const std::array<std::string, std::size(kLabelTexts)> converted = [] {
        std::array<std::string, std::size(kLabelTexts)> bytes;
        for (std::size_t index = 0; index < std::size(kLabelTexts); ++index) {
            const std::u8string_view utf8 = kLabelTexts[index].utf8;
            bytes[index] = Utf8ToNarrow(
                std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
        }
        return bytes;
    }();
    return converted[static_cast<std::size_t>(label)];
}

}  // namespace payslip
