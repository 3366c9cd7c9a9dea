/*
 * Sends tickets to a printer queue through the CUPS server over IPP. Each public call runs one
 * blocking function through runBlocking. Each such function opens its own HTTP connection and
 * bounds its requests by a deadline taken from the call's limit, which keeps the worker from
 * blocking past it. open checks that the queue exists and remembers its name. write submits the
 * bytes as one raw job and polls it until the printer takes it, refuses it or the deadline passes;
 * close only forgets the name.
 */
#include "printing/transports/cups_printer_transport.h"

#include "printing/transports/blocking_call.h"

#include <QDeadlineTimer>
#include <QThread>

#include <cups/cups.h>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace std::chrono_literals;

// Time a worker still has after a write's limit to cancel the job it gave up on.
constexpr auto cancelAllowance = 1s;
// The pause between polls of a submitted job's state.
constexpr auto jobPollInterval = 50ms;

using HttpConnection = std::unique_ptr<http_t, decltype(&httpClose)>;
using IppMessage = std::unique_ptr<ipp_t, decltype(&ippDelete)>;

[[noreturn]] void throwCupsError(const std::string& what)
{
    throw std::runtime_error(what + ": " + cupsLastErrorString());
}

// Bounds every later request on the connection by the time left.
void limitRequests(http_t* http, const QDeadlineTimer& deadline)
{
    // The timeout is at least 1 ms, so an expired deadline still gets a short timeout rather than
    // zero.
    const double seconds = std::max<qint64>(deadline.remainingTime(), 1) / 1000.0;
    httpSetTimeout(http, seconds, nullptr, nullptr);
}

HttpConnection connectToServer(const QDeadlineTimer& deadline)
{
    // The connect blocks, with the remaining time, at least 1 ms, as its timeout.
    const int milliseconds = static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1));
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                milliseconds, nullptr);
    if (http == nullptr) {
        throwCupsError(std::string("Cannot reach the printing system at ") + cupsServer());
    }
    limitRequests(http, deadline);
    return HttpConnection(http, &httpClose);
}

std::string printerUri(const std::string& name)
{
    std::array<char, HTTP_MAX_URI> uri{};
    // The queue name is placed in the "/printers/" path and encoded by httpAssembleURIf.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri.data(), static_cast<int>(uri.size()), "ipp", nullptr,
                     "localhost", ippPort(), "/printers/%s", name.c_str());
    return uri.data();
}

ipp_t* newRequest(ipp_op_t operation)
{
    ipp_t* request = ippNewRequest(operation);
    // Each request names the current CUPS user as the requesting user.
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    return request;
}

// The response, or nothing when the server answered "not found". Takes the request.
std::optional<IppMessage> send(http_t* http, ipp_t* request, const char* resource,
                               const std::string& what)
{
    IppMessage response(cupsDoRequest(http, request, resource), &ippDelete);
    // Not found is checked first, so a missing printer or job gives an empty result instead of an
    // error. A null response, or any status above the successful range, throws with the CUPS error
    // text.
    if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) {
        return std::nullopt;
    }
    if (response == nullptr || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        throwCupsError(what);
    }
    return response;
}

QStringList listPrinters(QDeadlineTimer deadline)
{
    const HttpConnection http = connectToServer(deadline);
    ipp_t* request = newRequest(IPP_OP_CUPS_GET_PRINTERS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-name");
    QStringList names;
    const auto response = send(http.get(), request, "/", "Listing the printers failed");
    // A not-found answer yields an empty list rather than a failure.
    if (!response) {
        return names;
    }
    for (ipp_attribute_t* attribute =
             ippFindAttribute(response->get(), "printer-name", IPP_TAG_NAME);
         attribute != nullptr;
         attribute = ippFindNextAttribute(response->get(), "printer-name", IPP_TAG_NAME)) {
        // Each printer-name attribute in the response adds one name, in the server's order.
        names << QString::fromUtf8(ippGetString(attribute, 0, nullptr));
    }
    return names;
}

bool printerExists(const std::string& name, QDeadlineTimer deadline)
{
    const HttpConnection http = connectToServer(deadline);
    ipp_t* request = newRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 printerUri(name).c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-name");
    // Gives true when the server answered and false when it reported the printer not found; any
    // other error throws.
    return send(http.get(), request, "/", "Looking up printer " + name + " failed").has_value();
}

ipp_jstate_t jobState(http_t* http, const std::string& name, int job)
{
    ipp_t* request = newRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 printerUri(name).c_str());
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "job-state");
    const auto response = send(http, request, "/", "Reading the state of the job failed");
    ipp_attribute_t* state =
        response ? ippFindAttribute(response->get(), "job-state", IPP_TAG_ENUM) : nullptr;
    // A job the server no longer knows, or an answer with no state, is thrown as an error.
    if (state == nullptr) {
        throw std::runtime_error("The printing system lost job " + std::to_string(job));
    }
    return static_cast<ipp_jstate_t>(ippGetInteger(state, 0));
}

int submitJob(http_t* http, const std::string& name, const QByteArray& bytes)
{
    const int job = cupsCreateJob(http, name.c_str(), "Tillora ticket", 0, nullptr);
    // A job id of 0 means the job could not be created.
    if (job == 0) {
        throwCupsError("Creating a job on " + name + " failed");
    }
    // The bytes go out as one raw document marked as the last, so the server passes them to the
    // printer unfiltered.
    if (cupsStartDocument(http, name.c_str(), job, "ticket", CUPS_FORMAT_RAW, 1) !=
            HTTP_STATUS_CONTINUE ||
        cupsWriteRequestData(http, bytes.constData(), static_cast<size_t>(bytes.size())) !=
            HTTP_STATUS_CONTINUE ||
        cupsFinishDocument(http, name.c_str()) > IPP_STATUS_OK_EVENTS_COMPLETE) {
        throwCupsError("Sending the ticket to " + name + " failed");
    }
    return job;
}

// Prints the bytes as one raw job and follows it until the printer has taken it. A job still
// unfinished at the deadline is cancelled, so it cannot print late, and the write fails.
bool printJob(const std::string& name, const QByteArray& bytes, QDeadlineTimer deadline)
{
    const HttpConnection http = connectToServer(deadline);
    const int job = submitJob(http.get(), name, bytes);
    // Polls every 50 ms until the job completes (true) or is cancelled or aborted (false). Any
    // other state keeps the loop polling until the deadline passes.
    while (!deadline.hasExpired()) {
        switch (jobState(http.get(), name, job)) {
        case IPP_JSTATE_COMPLETED:
            return true;
        case IPP_JSTATE_CANCELED:
        case IPP_JSTATE_ABORTED:
            return false;
        default:
            QThread::msleep(static_cast<unsigned long>(jobPollInterval.count()));
        }
    }
    // The deadline has already expired and would leave the cancel request only 1 ms, so the
    // timeout is reset to cancelAllowance first.
    limitRequests(http.get(), QDeadlineTimer(cancelAllowance));
    cupsCancelJob2(http.get(), name.c_str(), job, 0);
    throw std::runtime_error("The printer did not take job " + std::to_string(job) +
                             " in time; the job was cancelled");
}

} // namespace

// g++ 12 destroys a lambda converted to std::function inside a co_await expression twice, so each
// call is built on a line of its own before it is awaited.

QCoro::Task<QStringList> CupsPrinterTransport::installedPrinters(std::chrono::milliseconds limit)
{
    const QDeadlineTimer deadline(limit);
    // The deadline is taken before the thread starts, so the worker's requests and runBlocking's
    // wait share one limit.
    std::function<QStringList()> call = [deadline] { return listPrinters(deadline); };
    co_return co_await runBlocking(std::move(call), limit, QStringLiteral("Listing the printers"));
}

QCoro::Task<bool> CupsPrinterTransport::open(QString name, std::chrono::milliseconds limit)
{
    const QDeadlineTimer deadline(limit);
    const std::string queue = name.toStdString();
    std::function<bool()> call = [queue, deadline] { return printerExists(queue, deadline); };
    const bool exists = co_await runBlocking(std::move(call), limit,
                                             QStringLiteral("Opening printer %1").arg(name));
    // A queue that is not found clears any printer opened earlier, so a later write returns false.
    _openPrinter = exists ? std::optional(name) : std::nullopt;
    co_return exists;
}

QCoro::Task<bool> CupsPrinterTransport::write(QByteArray bytes, std::chrono::milliseconds limit)
{
    if (!_openPrinter) {
        // With no open printer nothing is sent and the write reports false.
        co_return false;
    }
    const QDeadlineTimer deadline(limit);
    const std::string queue = _openPrinter->toStdString();
    std::function<bool()> call = [queue, bytes, deadline] {
        return printJob(queue, bytes, deadline);
    };
    // The job is cancelled at the deadline; the wait allows for that last request.
    co_return co_await runBlocking(std::move(call), limit + cancelAllowance,
                                   QStringLiteral("Printing on %1").arg(*_openPrinter));
}

QCoro::Task<bool> CupsPrinterTransport::close(std::chrono::milliseconds /*limit*/)
{
    // A queue holds nothing open between jobs, so closing only forgets the printer.
    _openPrinter.reset();
    // The limit goes unused because nothing is awaited.
    co_return true;
}
