#pragma once

namespace support {

/// Starts the library in millimetres and degrees, without a drawing, printing no notes.
void start_without_drawing();

/// The same with the drawing "page.ps" on A4 upright, which has no label and no frame yet.
void start_with_drawing();

}  // namespace support
