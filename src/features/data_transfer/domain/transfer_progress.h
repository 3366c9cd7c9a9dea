#pragma once

#include <QtGlobal>

#include <algorithm>
#include <functional>
#include <stdexcept>

// Told how far a long import or export has come; returns false to stop it.
using TransferProgress = std::function<bool(qint64 done, qint64 total)>;

// An import or export that could not be done: an unreadable file, a header without a needed
// column, a database failure. The text is for the shop owner.
class TransferError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Thrown when the progress callback asked to stop; nothing was written.
class TransferCancelled : public std::runtime_error {
public:
    TransferCancelled()
        : std::runtime_error("cancelled")
    {
    }
};

// Passes the progress of `total` steps on about 200 times over the work, and at its end, so a
// million rows do not mean a million reports; throws TransferCancelled when told to stop.
class ProgressSteps {
public:
    ProgressSteps(TransferProgress progress, qint64 total)
        : _progress(std::move(progress))
        , _total(total)
        , _stride(std::max<qint64>(1, total / 200))
    {
    }

    void reached(qint64 done)
    {
        if ((done % _stride == 0 || done == _total) && _progress && !_progress(done, _total)) {
            throw TransferCancelled();
        }
    }

private:
    TransferProgress _progress;
    qint64 _total;
    qint64 _stride;
};
