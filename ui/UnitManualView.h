// The manual shown inside the program, for a desktop without a browser or help viewer.
#pragma once

#include <QString>

class QWidget;

namespace cubrix {

// Shows the HTML manual at `path` in a modal window; false when the file does not exist.
bool ShowManualInside(const QString& path, QWidget* parent);

} // namespace cubrix
