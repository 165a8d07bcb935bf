// The host's status codes, returned by every operation that can fail.
#ifndef KYHOST_STATUS_H
#define KYHOST_STATUS_H

namespace Torv {

enum ErrorStatus {
    eSuccess = 0,
    eNotAvailable = 1,
    eNotApplicable = 2,
    eInvalidInput = 3,
    eNoDatabase = 4,
    eNullPointer = 15,
    eNullId = 16,
    eWasOpenForWrite = 45,
    eWasOpenForRead = 46,
    eNotOpenForWrite = 47,
    eNotOpenForRead = 48,
    eWasErased = 79,
    eObjectErased = 80,
    eAlreadyInDb = 86,
    eOutOfMemory = 100,
    eKeyNotFound = 101,
    eMissingDatabase = 124,
    eNotThatKindOfClass = 150,
    eWasNotOpen = 160,
};

}  // namespace Torv

#endif  // KYHOST_STATUS_H
