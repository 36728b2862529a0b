#include "core/first_batch.h"

#include "window/update_check.h"

namespace corvane {

Task first_batch() {
    Task batch = Task::window(effect::WindowAction{effect::WindowActionKind::QueryWindowId});
    batch.then(Task::deferred(msg::LoadPgnDatabase{}));
    batch.then(Task::work(work::CheckForUpdate{maker_host()}));
    return batch;
}

}  // namespace corvane
