#include "core/first_batch.h"

#include "shell/update_check.h"

namespace corvane {

Task first_batch() {
    Task batch = Task::window(effect::WindowAction{effect::WindowActionKind::QueryWindowId});
    batch.then(Task::deferred(msg::LoadPgnDatabase{}));
    batch.then(
        Task::job("update check", [] { return Message{msg::UpdateCheckResult{check_for_update(maker_host())}}; }));
    return batch;
}

}  // namespace corvane
