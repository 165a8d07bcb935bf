// The stand-in host's injected failures and its count of protocol breaches.
#include "object_protocol.h"

#include <vector>

namespace {

// One injected failure waiting for its call. addFault appends it, and takeFault counts it down and
// removes it once it takes effect.
struct PendingFault {
    kysim::Call op;
    kyhost::FaultEffect effect;
    Torv::ErrorStatus status;
    int callsToGo;  // the fault takes effect when this reaches 0
};

// The list is never deleted, so calls made while static objects are being destroyed can still use
// it.
std::vector<PendingFault>& pendingFaultList() {
    static std::vector<PendingFault>* faults = new std::vector<PendingFault>;
    return *faults;
}

// Sized by kNotOpenForRead, which must stay the last Violation, because breach indexes the array
// without a range check.
constexpr int kViolationKinds = static_cast<int>(kysim::Violation::kNotOpenForRead) + 1;
int gViolations[kViolationKinds] = {};

void addFault(kysim::Call op, kyhost::FaultEffect effect, Torv::ErrorStatus status, int n) {
    // A count below 1 is taken as 1, meaning the next call.
    pendingFaultList().push_back({op, effect, status, n < 1 ? 1 : n});
}

}  // namespace

namespace kyhost {

Fault takeFault(kysim::Call op) {
    std::vector<PendingFault>& faults = pendingFaultList();
    auto due = faults.end();
    for (auto it = faults.begin(); it != faults.end(); ++it) {
        // The countdown runs before due is tested, so every waiting fault of op counts this call.
        // Of two faults set for the next call, the first is taken now and the second stops at 0;
        // the following call brings it to -1 and takes it.
        if (it->op == op && --it->callsToGo <= 0 && due == faults.end()) {
            due = it;
        }
    }
    if (due == faults.end()) {
        return {FaultEffect::kNone, Torv::eSuccess};
    }
    // Copied out first, because erase invalidates due.
    const Fault fault{due->effect, due->status};
    faults.erase(due);
    return fault;
}

Torv::ErrorStatus breach(kysim::Violation kind, Torv::ErrorStatus status) {
    ++gViolations[static_cast<int>(kind)];
    return status;
}

}  // namespace kyhost

namespace kysim {

void failCall(Call op, Torv::ErrorStatus status, int n) {
    addFault(op, kyhost::FaultEffect::kFail, status, n);
}

void appendWithoutId(int n) {
    addFault(Call::kAppendEntity, kyhost::FaultEffect::kSucceedWithoutId, Torv::eSuccess, n);
}

void getAtNullRecord(int n) {
    addFault(Call::kGetAt, kyhost::FaultEffect::kNullRecord, Torv::eSuccess, n);
}

// Counts faults not yet taken, so a value above 0 after a run shows that some never took effect.
int pendingFaults() {
    return static_cast<int>(pendingFaultList().size());
}

void clearFaults() {
    pendingFaultList().clear();
}

int violations() {
    int total = 0;
    for (int count : gViolations) {
        total += count;
    }
    return total;
}

int violations(Violation kind) {
    const int index = static_cast<int>(kind);
    return index >= 0 && index < kViolationKinds ? gViolations[index] : 0;
}

void resetViolations() {
    for (int& count : gViolations) {
        count = 0;
    }
}

}  // namespace kysim
