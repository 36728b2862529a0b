#pragma once
// A start that finds the last program on its data folder still writing its
// files (its window has gone) waits for those writes, and says so meanwhile
// in a small window: a start that shows nothing for seconds looks broken.

#include <QString>

#include <chrono>

#include "io/settings/data_folder_lock.h"

namespace corvane::ui {

// Waits up to `wait` for the writes `lock` found (StillWriting), showing
// `text` in a window without buttons until they end or the time is up; the
// claim at the end (StillWriting: the wait was given up and the folder's locks
// let go). Needs the QApplication.
DataFolderClaim wait_for_last_writes(DataFolderLock& lock, const QString& text, std::chrono::milliseconds wait);

}  // namespace corvane::ui
