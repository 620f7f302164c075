// The text layer of the PDF files the layer writes.
#pragma once

#include <QString>

namespace platform_detail {

// Turns the PDF file's text layer from joined letter shapes into the letters themselves,
// changing no offset of the file. False if the file could not be read or written.
bool MakePdfTextSearchable(const QString& path);

}  // namespace platform_detail
