#include "update/engine/engine_stream.h"

namespace corvane {

// Pending: the UCI conversation comes with the engine stream feature. Until
// then the stream reports at once that the engine stopped, so the toolbar
// shows the engine as off again.
void run_engine_stream(const EngineLaunch&, const MessageSender& sender) { sender.send(msg::EngineStopped{false}); }

}  // namespace corvane
