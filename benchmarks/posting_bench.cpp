// Posting N new entities into model space of the stand-in host, one call each or as one
// array, against the host's own appends into a block record opened once. Times are per
// entity (the counter "items" is N): the cost per entity should not grow with N.
#include <benchmark/benchmark.h>

#include <kyhost/array.h>
#include <kyhost/block_table.h>
#include <kyhost/database.h>
#include <kyhost/entities.h>
#include <kyhost/services.h>
#include <velto15/posting.h>

#include <memory>
#include <vector>

#include "allocation_counter.h"

using velto_bench::AllocationCounter;

namespace {

// A new drawing, current for the host's commands, and N new lines of no database, also as
// the array that a caller of appendEntities hands in.
struct Drawing {
    explicit Drawing(int count) : database(new KyDbDatabase) {
        s_pServices->currentDatabase = database.get();
        for (int i = 0; i < count; ++i) {
            const double x = static_cast<double>(i);
            lines.push_back(new KyDbLine(KyGePoint3d(x, 0.0, 0.0), KyGePoint3d(x, 1.0, 0.0)));
            entities.append(lines.back());
        }
    }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;
    // The database deletes the lines posted into it; the others are still ours.
    ~Drawing() {
        s_pServices->currentDatabase = nullptr;
        for (KyDbLine* line : lines) {
            if (line->database() == nullptr) {
                delete line;
            }
        }
        database.reset();
    }
    std::unique_ptr<KyDbDatabase> database;
    std::vector<KyDbLine*> lines;
    KyArray<void*> entities;
};

// Runs post on a fresh drawing of state.range(0) lines per iteration; making and dropping
// the drawing is not timed or counted. Fails the benchmark when a post fails.
template <class Post>
void runOnFreshDrawings(benchmark::State& state, Post post) {
    const int count = static_cast<int>(state.range(0));
    AllocationCounter allocations;
    for (auto _ : state) {
        allocations.pause(state);
        auto drawing = std::make_unique<Drawing>(count);
        allocations.resume(state);
        const Torv::ErrorStatus status = post(*drawing);
        allocations.pause(state);
        drawing.reset();
        allocations.resume(state);
        if (status != Torv::eSuccess) {
            state.SkipWithError("a post failed");
            break;
        }
    }
    allocations.report(state);
    state.counters["items"] = count;
}

void PostToDatabase_velto(benchmark::State& state) {
    runOnFreshDrawings(state, [](Drawing& drawing) {
        Torv::ErrorStatus status = Torv::eSuccess;
        for (KyDbLine* line : drawing.lines) {
            const Torv::ErrorStatus posted =
                Velto::postToDatabase(line, drawing.database.get(), nullptr);
            status = posted != Torv::eSuccess ? posted : status;
        }
        return status;
    });
}

void AppendEntities_velto(benchmark::State& state) {
    runOnFreshDrawings(state, [](Drawing& drawing) {
        return Velto::appendEntities(drawing.entities, drawing.database.get(), nullptr);
    });
}

// The limit: model space opened once, then an append and a close per entity.
void HostAppend(benchmark::State& state) {
    runOnFreshDrawings(state, [](Drawing& drawing) {
        KyDbBlockTable* table = nullptr;
        Torv::ErrorStatus status = drawing.database->getSymbolTable(table, KyDb::kOpenForRead);
        if (status != Torv::eSuccess) {
            return status;
        }
        KyDbBlockTableRecord* space = nullptr;
        status = table->getAt("*Model_Space", space, KyDb::kOpenForWrite);
        table->close();
        if (status != Torv::eSuccess) {
            return status;
        }
        for (KyDbLine* line : drawing.lines) {
            KyDbObjectId id;
            const Torv::ErrorStatus appended = space->appendKyDbEntity(id, line);
            status = appended != Torv::eSuccess ? appended : line->close();
            if (status != Torv::eSuccess) {
                break;
            }
        }
        space->close();
        return status;
    });
}

BENCHMARK(PostToDatabase_velto)->Name("postToDatabase/velto")->Arg(1000)->Arg(100000);
BENCHMARK(HostAppend)->Name("postToDatabase/host_append")->Arg(1000)->Arg(100000);
BENCHMARK(AppendEntities_velto)->Name("appendEntities/velto")->Arg(1000)->Arg(100000);
BENCHMARK(HostAppend)->Name("appendEntities/host_append")->Arg(1000)->Arg(100000);

}  // namespace
