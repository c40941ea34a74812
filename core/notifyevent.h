#pragma once

#include <functional>

class QObject;

namespace pos {

// A handler that gets only the object that raised the event.
using TNotifyEvent = std::function<void(QObject *sender)>;

} // namespace pos
