#include "io/puzzles/puzzle_scan.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "io/puzzles/file_blocks.h"
#include "io/puzzles/puzzle_csv_reader.h"
#include "puzzles/csv_block_parser.h"
#include "puzzles/puzzle_fields.h"
#include "puzzles/puzzle_filter.h"

namespace corvane {
namespace {

// Bytes read past a block's end, so its last record is usually complete
// without a second read.
constexpr std::size_t kReadMargin = std::size_t{64} << 10;
// Bytes read at a time: small enough that a scan stopped by the limit has
// not read far ahead, large enough to keep the system calls few.
constexpr std::size_t kReadStep = std::size_t{1} << 20;
// Records between two updates of the shared counters and checks for a stop;
// a range checks sooner at its start, when an earlier range may already hold
// enough puzzles.
constexpr std::uint64_t kFlushRows = 2048;
constexpr std::uint64_t kFirstFlushRows = 128;

// The counters of one scan, shared by its threads. Rows of a block whose
// guessed first record proves wrong are taken back when it is read again.
class Counters {
public:
    Counters(ScanControl& control, std::uint64_t data_bytes) : control_(control), data_bytes_(data_bytes) {}

    void add(std::uint64_t rows, std::uint64_t bytes) {
        const std::uint64_t all_rows = rows_.fetch_add(rows, std::memory_order_relaxed) + rows;
        const std::uint64_t all_bytes = bytes_.fetch_add(bytes, std::memory_order_relaxed) + bytes;
        const std::uint64_t scanned = control_.scanned.fetch_add(rows, std::memory_order_relaxed) + rows;
        estimate(all_rows, all_bytes, scanned);
    }
    void take_back(std::uint64_t rows, std::uint64_t bytes) {
        rows_.fetch_sub(rows, std::memory_order_relaxed);
        bytes_.fetch_sub(bytes, std::memory_order_relaxed);
        control_.scanned.fetch_sub(rows, std::memory_order_relaxed);
    }

private:
    // Rows in the whole file at the density seen so far.
    void estimate(std::uint64_t rows, std::uint64_t bytes, std::uint64_t scanned) {
        if (bytes == 0) return;
        const double guess = static_cast<double>(data_bytes_) * static_cast<double>(rows) / static_cast<double>(bytes);
        const auto total = static_cast<std::uint64_t>(guess);
        control_.total.store(std::max(total, scanned), std::memory_order_relaxed);
    }

    ScanControl& control_;
    std::uint64_t data_bytes_;
    std::atomic<std::uint64_t> rows_{0};
    std::atomic<std::uint64_t> bytes_{0};
};

struct RangeOutcome {
    std::uint64_t first = 0;  // file offset of the first record read
    std::uint64_t end = 0;    // first record start at or past the stop offset, or the file's end
    std::uint64_t rows = 0;
    std::uint64_t bytes_counted = 0;
    std::vector<Puzzle> kept;
    bool capped = false;       // enough puzzles were kept; the range was left unfinished
    bool superseded = false;   // earlier ranges seemed to hold enough; the range was left unfinished
    bool interrupted = false;  // stopped from outside; the range was left unfinished
    bool read_failed = false;
};

// Reads the records of one byte range of the file and keeps the matches.
class RangeScanner {
public:
    RangeScanner(const ReadOnlyFile& file, const ColumnMap& columns, const PuzzleFilter& filter, Counters& counters,
                 const std::atomic<bool>& stop, const std::atomic<bool>& cancel)
        : window_(file, kMaxRecordBytes + kReadStep + kReadMargin),
          columns_(columns),
          filter_(filter),
          counters_(counters),
          stop_(stop),
          cancel_(cancel) {
        record_.set_capacity(columns.field_count + 1);
    }

    // Asked after each update of the counters with the number of puzzles kept
    // so far; may end the range early.
    enum class Verdict : std::uint8_t { Continue, Enough, Superseded };
    std::function<Verdict(std::uint64_t kept)> on_flush;

    // Reads the records that start in [start, stop_before). With `guess_start`
    // the first record is taken to begin after the first line end at or past
    // start - 1, which holds unless a quoted field spans that line end; the
    // caller compares `first` with the real end of the range before.
    RangeOutcome scan(std::uint64_t start, std::uint64_t stop_before, bool guess_start, std::uint64_t cap) {
        RangeOutcome out;
        std::size_t i = 0;
        const std::uint64_t from = guess_start ? start - 1 : start;
        const std::uint64_t span = stop_before > from ? stop_before - from : 0;
        if (!window_.load(from, static_cast<std::size_t>(std::min<std::uint64_t>(span + kReadMargin, kReadStep)))) {
            return failed(out);
        }
        if (guess_start) {
            for (;;) {
                const auto block = window_.block();
                i = csv_block::find_line_end(block, 0);
                if (i < block.size) {
                    ++i;
                    break;
                }
                if (block.at_eof) break;
                if (!window_.advance(block.size)) return failed(out);
            }
        }
        if (!skip_line_ends(i)) return failed(out);
        out.first = window_.base() + i;
        std::uint64_t flushed_at = out.first;
        std::uint64_t rows_unflushed = 0;
        std::uint64_t flush_every = kFirstFlushRows;
        auto flush = [&] {
            const std::uint64_t position = window_.base() + i;
            counters_.add(rows_unflushed, position - flushed_at);
            out.bytes_counted += position - flushed_at;
            flushed_at = position;
            rows_unflushed = 0;
            return on_flush ? on_flush(out.kept.size()) : Verdict::Continue;
        };

        for (;;) {
            const auto block = window_.block();
            if (i >= block.size && block.at_eof) break;
            if (window_.base() + i >= stop_before) break;
            const auto parse = csv_block::parse_record(block, i, record_);
            if (parse == csv_block::Parse::NeedMore) {
                if (block.size - i > kMaxRecordBytes) {
                    // Too long to be a puzzle: walk over it without keeping it.
                    std::uint64_t after = 0;
                    if (!skip_long_record(window_.base() + i, after)) return failed(out);
                    const std::uint64_t rest = stop_before > after ? stop_before - after : 0;
                    if (!window_.load(
                            after, static_cast<std::size_t>(std::min<std::uint64_t>(rest + kReadMargin, kReadStep)))) {
                        return failed(out);
                    }
                    i = 0;
                    ++out.rows;
                    ++rows_unflushed;
                    if (!skip_line_ends(i)) return failed(out);
                    continue;
                }
                if (!window_.advance(i)) return failed(out);
                i = 0;
                continue;
            }
            ++out.rows;
            ++rows_unflushed;
            if (parse == csv_block::Parse::UnclosedQuote) {
                i = block.size;
                break;
            }
            consider(out, cap);
            if (out.capped) break;
            i = record_.next;
            if (!skip_line_ends(i)) return failed(out);
            if (rows_unflushed >= flush_every) {
                const Verdict verdict = flush();
                flush_every = std::min(2 * flush_every, kFlushRows);
                if (stop_.load(std::memory_order_relaxed) || cancel_.load(std::memory_order_relaxed)) {
                    out.interrupted = true;
                    return out;
                }
                if (verdict == Verdict::Enough) {
                    out.capped = true;
                    return out;
                }
                if (verdict == Verdict::Superseded) {
                    out.superseded = true;
                    return out;
                }
            }
        }
        (void)flush();
        out.end = window_.base() + i;
        return out;
    }

private:
    static RangeOutcome& failed(RangeOutcome& out) {
        out.read_failed = true;
        return out;
    }

    // Moves `i` past line ends, reading on when they reach the window's end.
    bool skip_line_ends(std::size_t& i) {
        for (;;) {
            const auto block = window_.block();
            i = csv_block::skip_line_ends(block, i);
            if (i < block.size || block.at_eof) return true;
            if (!window_.advance(i)) return false;
            i = 0;
        }
    }

    // Finds the end of a record too long to hold, from its first byte.
    bool skip_long_record(std::uint64_t from, std::uint64_t& after) {
        csv_block::RecordSkipper skipper;
        std::uint64_t position = from;
        for (;;) {
            if (!window_.load(position)) return false;
            const auto block = window_.block();
            bool ended = false;
            const std::size_t eaten = skipper.feed(std::string_view(block.data, block.size), ended);
            if (ended) {
                after = position + eaten;
                return true;
            }
            if (block.at_eof) {
                after = position + block.size;
                return true;
            }
            position += block.size;
        }
    }

    // Cheap tests on the raw fields first; only a likely match is checked whole.
    void consider(RangeOutcome& out, std::uint64_t cap) {
        if (record_.count != columns_.field_count || record_.length > kMaxRecordBytes) return;
        const auto& fields = record_.fields;
        const auto rating = parse_puzzle_int(fields[columns_.at(PuzzleColumn::Rating)]);
        const auto popularity = parse_puzzle_int(fields[columns_.at(PuzzleColumn::Popularity)]);
        if (!rating || !popularity || !filter_.numbers_match(*rating, *popularity)) return;
        if (!filter_.texts_match(fields[columns_.at(PuzzleColumn::Themes)],
                                 fields[columns_.at(PuzzleColumn::OpeningTags)],
                                 fields[columns_.at(PuzzleColumn::GameUrl)])) {
            return;
        }
        Puzzle puzzle;
        if (puzzle_from_fields(columns_, record_.stored(), puzzle)) return;
        out.kept.push_back(std::move(puzzle));
        if (out.kept.size() >= cap) out.capped = true;
    }

    FileWindow window_;
    const ColumnMap& columns_;
    const PuzzleFilter& filter_;
    Counters& counters_;
    const std::atomic<bool>& stop_;
    const std::atomic<bool>& cancel_;
    csv_block::Record record_;
};

// Where the records begin and how their columns map, from the header row.
struct Header {
    ColumnMap columns;  // incomplete when the file has no usable header row
    std::uint64_t data_start = 0;
};

std::optional<Header> read_header(const ReadOnlyFile& file) {
    FileWindow window(file, kMaxRecordBytes + kReadMargin);
    if (!window.load(0)) return std::nullopt;
    std::size_t i = 0;
    if (window.length() >= 3 && std::string_view(window.data(), 3) == "\xEF\xBB\xBF") i = 3;
    Header header;
    csv_block::Record record;
    record.set_capacity(16);
    for (;;) {
        const auto block = window.block();
        i = csv_block::skip_line_ends(block, i);
        if (i >= block.size) {
            if (block.at_eof) return header;  // no header row at all
            if (!window.advance(i)) return std::nullopt;
            i = 0;
            continue;
        }
        const auto parse = csv_block::parse_record(block, i, record);
        if (parse == csv_block::Parse::NeedMore) {
            if (block.size - i > kMaxRecordBytes) return header;
            if (!window.advance(i)) return std::nullopt;
            i = 0;
            continue;
        }
        if (parse == csv_block::Parse::UnclosedQuote || record.length > kMaxRecordBytes) return header;
        if (record.count > record.fields.size()) {
            record.set_capacity(record.count);
            continue;  // parse again with room for every name
        }
        header.columns = map_puzzle_columns(record.stored());
        header.data_start = window.base() + record.next;
        return header;
    }
}

class Scan {
public:
    Scan(const ReadOnlyFile& file, const SearchQuery& query, ScanControl& control, const ScanOptions& options)
        : file_(file), query_(query), control_(control), options_(options), filter_(PuzzleFilter::from_query(query)) {}

    ScanResult run() {
        if (control_.cancel.load()) return finish(ScanStatus::Cancelled);
        const auto header = read_header(file_);
        if (!header) return finish(ScanStatus::ReadFailed);
        if (!header->columns.complete) return finish(ScanStatus::NotPuzzleFile);
        columns_ = header->columns;
        data_start_ = header->data_start;
        counters_.emplace(control_, file_.size() - data_start_);
        last_report_ = std::chrono::steady_clock::now();

        const std::size_t block = std::max<std::size_t>(options_.block_bytes, 4096);
        const std::uint64_t data_bytes = file_.size() - data_start_;
        const std::uint64_t blocks = std::max<std::uint64_t>(1, (data_bytes + block - 1) / block);
        unsigned threads = options_.threads != 0 ? options_.threads : std::thread::hardware_concurrency();
        threads = std::clamp(threads, 1U, 64U);
        if (threads == 1 || blocks == 1) return run_in_one_range();
        return run_in_blocks(block, blocks, threads);
    }

private:
    ScanResult run_in_one_range() {
        RangeScanner scanner(file_, columns_, filter_, *counters_, stop_, control_.cancel);
        scanner.on_flush = [this](std::uint64_t) {
            report_if_due();
            return RangeScanner::Verdict::Continue;
        };
        RangeOutcome outcome = scanner.scan(data_start_, file_.size(), false, query_.limit);
        // After a failed read the records read before it still count.
        const bool full = take(outcome);
        rows_read_ = outcome.rows;
        if (outcome.read_failed) return finish(ScanStatus::ReadFailed);
        if (full) return finish(ScanStatus::LimitReached);
        if (outcome.interrupted) return finish(ScanStatus::Cancelled);
        return finish(ScanStatus::Finished);
    }

    // Blocks are handed out in file order to the workers; this thread takes
    // their outcomes back in the same order, so the kept puzzles stay in file
    // order, and stops everything once the limit is reached. Workers run at
    // most `2 * threads` blocks ahead, which bounds the memory held, and a
    // worker leaves its block as soon as the blocks before it hold enough
    // puzzles between them (what matters when nearly every row matches).
    ScanResult run_in_blocks(std::size_t block, std::uint64_t blocks, unsigned threads) {
        const std::uint64_t ahead = 2ULL * threads;
        const std::uint64_t limit = query_.limit;
        std::mutex mutex;  // guards everything below up to `stopping`
        std::uint64_t next_block = 0;
        std::uint64_t merged = 0;       // blocks taken into the result
        std::uint64_t merged_kept = 0;  // puzzles they gave
        std::map<std::uint64_t, RangeOutcome> done;
        bool stopping = false;
        std::condition_variable work_ready;
        std::condition_variable outcome_ready;
        // Puzzles kept so far by each block, published at each counter update.
        const auto kept_by_block = std::make_unique<std::atomic<std::uint64_t>[]>(blocks);

        auto range_end = [&](std::uint64_t index) {
            return index + 1 == blocks ? file_.size() : data_start_ + (index + 1) * block;
        };
        // Puzzles the blocks before `index` are known to give, at least. A
        // block read from a wrong guess may overstate this; the merge below
        // reads such blocks again and corrects what it relied on.
        auto kept_before = [&](std::uint64_t index) {
            std::lock_guard lock(mutex);
            std::uint64_t sum = merged_kept;
            for (std::uint64_t i = merged; i < index; ++i) sum += kept_by_block[i].load(std::memory_order_relaxed);
            return sum;
        };
        auto worker = [&] {
            std::optional<RangeScanner> scanner;
            for (;;) {
                std::uint64_t index = 0;
                {
                    std::unique_lock lock(mutex);
                    work_ready.wait(lock,
                                    [&] { return stopping || next_block >= blocks || next_block < merged + ahead; });
                    if (stopping || next_block >= blocks) return;
                    index = next_block++;
                }
                RangeOutcome outcome;
                try {
                    if (!scanner) scanner.emplace(file_, columns_, filter_, *counters_, stop_, control_.cancel);
                    scanner->on_flush = [&, index](std::uint64_t kept) {
                        kept_by_block[index].store(kept, std::memory_order_relaxed);
                        const std::uint64_t before = kept_before(index);
                        if (before >= limit) return RangeScanner::Verdict::Superseded;
                        if (kept >= limit - before) return RangeScanner::Verdict::Enough;
                        return RangeScanner::Verdict::Continue;
                    };
                    const std::uint64_t before = kept_before(index);
                    const std::uint64_t start = data_start_ + index * block;
                    if (before >= limit) {
                        outcome.superseded = true;
                    } else {
                        outcome = scanner->scan(start, range_end(index), index != 0, limit - before);
                    }
                } catch (...) {
                    outcome = RangeOutcome{};
                    outcome.read_failed = true;
                }
                {
                    std::lock_guard lock(mutex);
                    done.emplace(index, std::move(outcome));
                }
                outcome_ready.notify_all();
            }
        };
        std::vector<std::thread> workers;
        workers.reserve(threads);
        for (unsigned t = 0; t < threads; ++t) workers.emplace_back(worker);

        std::optional<RangeScanner> repair;
        std::uint64_t expected = data_start_;
        ScanStatus status = ScanStatus::Finished;
        for (std::uint64_t index = 0; index < blocks; ++index) {
            RangeOutcome outcome;
            {
                std::unique_lock lock(mutex);
                while (!done.contains(index) && !control_.cancel.load()) {
                    outcome_ready.wait_for(lock, options_.progress_interval);
                    lock.unlock();
                    report_if_due();
                    lock.lock();
                }
                if (!done.contains(index)) {
                    status = ScanStatus::Cancelled;
                    break;
                }
                outcome = std::move(done.at(index));
                done.erase(index);
            }
            if (outcome.read_failed) {
                // What the block read before the failure counts when it
                // started where the block before it ended.
                if (index == 0 || outcome.first == expected) {
                    rows_read_ += outcome.rows;
                    (void)take(outcome);
                }
                status = ScanStatus::ReadFailed;
                break;
            }
            // Read the block again, here, when its guessed first record was
            // wrong (a quoted line end across the boundary), or when it was
            // left early on counts that proved too high.
            const std::uint64_t need = limit - result_.puzzles.size();
            const bool wrong_start = index > 0 && !outcome.superseded && outcome.first != expected;
            const bool left_early = outcome.superseded || (outcome.capped && outcome.kept.size() < need);
            if (wrong_start || left_early) {
                counters_->take_back(outcome.rows, outcome.bytes_counted);
                if (!repair) {
                    repair.emplace(file_, columns_, filter_, *counters_, stop_, control_.cancel);
                    repair->on_flush = [this](std::uint64_t) {
                        report_if_due();
                        return RangeScanner::Verdict::Continue;
                    };
                }
                outcome = repair->scan(expected, range_end(index), false, need);
                if (outcome.read_failed) {
                    rows_read_ += outcome.rows;
                    (void)take(outcome);
                    status = ScanStatus::ReadFailed;
                    break;
                }
            }
            rows_read_ += outcome.rows;
            if (take(outcome)) {
                status = ScanStatus::LimitReached;
                break;
            }
            if (outcome.interrupted) {
                status = ScanStatus::Cancelled;
                break;
            }
            expected = outcome.end;
            {
                std::lock_guard lock(mutex);
                merged = index + 1;
                merged_kept = result_.puzzles.size();
            }
            work_ready.notify_all();
        }
        stop_.store(true);
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        work_ready.notify_all();
        for (auto& thread : workers) thread.join();
        return finish(status);
    }

    // Appends an outcome's puzzles up to the limit; true once it is reached.
    bool take(RangeOutcome& outcome) {
        for (auto& puzzle : outcome.kept) {
            if (result_.puzzles.size() >= query_.limit) break;
            result_.puzzles.push_back(std::move(puzzle));
        }
        control_.matched.store(result_.puzzles.size(), std::memory_order_relaxed);
        return result_.puzzles.size() >= query_.limit;
    }

    void report_if_due() {
        if (!options_.on_progress) return;
        const auto now = std::chrono::steady_clock::now();
        if (now - last_report_ < options_.progress_interval) return;
        last_report_ = now;
        options_.on_progress(control_.snapshot());
    }

    ScanResult finish(ScanStatus status) {
        result_.status = status;
        result_.rows_read = rows_read_;
        control_.matched.store(result_.puzzles.size());
        if (status == ScanStatus::Finished) {
            control_.scanned.store(rows_read_);
            control_.total.store(rows_read_);
        }
        if (options_.on_progress) options_.on_progress(control_.snapshot());
        return std::move(result_);
    }

    const ReadOnlyFile& file_;
    const SearchQuery& query_;
    ScanControl& control_;
    const ScanOptions& options_;
    PuzzleFilter filter_;
    ColumnMap columns_;
    std::uint64_t data_start_ = 0;
    std::optional<Counters> counters_;
    std::atomic<bool> stop_{false};
    std::uint64_t rows_read_ = 0;
    std::chrono::steady_clock::time_point last_report_;
    ScanResult result_;
};

// The start both scans share: the counts zeroed, and a result that is
// already final when the query asks for no puzzle.
ScanResult start_scan(const std::filesystem::path& path, const SearchQuery& query, ScanControl& control) {
    control.scanned.store(0);
    control.total.store(0);
    control.matched.store(0);
    ScanResult result;
    result.path = path;
    if (query.limit == 0) result.status = ScanStatus::LimitReached;
    return result;
}

}  // namespace

ScanResult scan_puzzle_csv(const std::filesystem::path& path, const SearchQuery& query, ScanControl& control,
                           const ScanOptions& options) {
    ScanResult result = start_scan(path, query, control);
    if (query.limit == 0) return result;
    try {
        auto file = ReadOnlyFile::open(path);
        if (!file) {
            result.status = ScanStatus::CannotOpen;
            return result;
        }
        file->fail_reads_from(options.fail_reads_from);
        result = Scan(*file, query, control, options).run();
        result.path = path;
        return result;
    } catch (...) {
        // Out of memory or threads: report what we have as a failed read.
        result.puzzles.clear();
        result.rows_read = 0;
        result.status = ScanStatus::ReadFailed;
        return result;
    }
}

ScanResult scan_puzzle_csv_sequential(const std::filesystem::path& path, const SearchQuery& query,
                                      ScanControl& control) {
    ScanResult result = start_scan(path, query, control);
    if (query.limit == 0) return result;
    auto reader = PuzzleCsvReader::open(path);
    if (!reader) {
        result.status = ScanStatus::CannotOpen;
        return result;
    }
    const ColumnMap& columns = reader->columns();
    if (!columns.complete) {
        result.status = ScanStatus::NotPuzzleFile;
        return result;
    }
    const PuzzleFilter filter = PuzzleFilter::from_query(query);
    result.status = ScanStatus::Finished;
    while (auto record = read_puzzle_record(*reader)) {
        ++result.rows_read;
        if (result.rows_read % kFlushRows == 0) {
            control.scanned.store(result.rows_read, std::memory_order_relaxed);
            if (control.cancel.load(std::memory_order_relaxed)) {
                result.status = ScanStatus::Cancelled;
                break;
            }
        }
        const Puzzle* puzzle = std::get_if<Puzzle>(&*record);
        if (puzzle == nullptr || !filter.matches(*puzzle)) continue;
        result.puzzles.push_back(*puzzle);
        control.matched.store(result.puzzles.size(), std::memory_order_relaxed);
        if (result.puzzles.size() >= query.limit) {
            result.status = ScanStatus::LimitReached;
            break;
        }
    }
    control.scanned.store(result.rows_read);
    if (result.status == ScanStatus::Finished) control.total.store(result.rows_read);
    return result;
}

}  // namespace corvane
