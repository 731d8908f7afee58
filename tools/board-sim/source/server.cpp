#include "board-sim/server.h"

#include "exchange-history.h"
#include "guarded-server.h"
#include "json-app.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <malloc.h>
#include <map>
#include <mutex>
#include <optional>
#include <sys/socket.h>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace board_sim {

namespace {

const char* const Host = "127.0.0.1";
// Connections served at once.
const size_t Workers = 64;
// A file goes out in pieces of this size.
const size_t FilePiece = 256 * 1024;
// After a request document of this size the memory it took is handed back.
const size_t TrimAfter = 1024 * 1024;
// The reasons for cutting a connection off (Stop is the last).
const size_t CutOffReasons = static_cast<size_t>(Server::CutOff::Stop) + 1;

fs::path temporaryRoot()
{
    std::string pattern = (fs::temp_directory_path() / "lumidesk-board-sim-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder for the board's files");
    }
    return pattern;
}

std::string jsonText(const Json::Value& jValue)
{
    return t_common::JsonApp::toString(jValue, "");
}

Json::Value failure(const std::string& message)
{
    Json::Value jReply;
    jReply["error"] = 1;
    jReply["message"] = message;
    return jReply;
}

std::string paramOf(const httplib::Request& request, const char* key)
{
    return request.has_param(key) ? request.get_param_value(key) : std::string();
}

GuardedServer::Limits limitsOf(const Server::Options& options)
{
    GuardedServer::Limits limits;
    limits.head = options.headDeadline;
    limits.body = options.bodyDeadline;
    limits.reply = options.replyDeadline;
    limits.idle = options.idleMax;
    limits.keepAlive = options.keepAlive;
    limits.threadsMax = Workers;
    return limits;
}

// Whether every byte range that the request asks for lies inside a file of
// `size` bytes (httplib would otherwise send a short reply).
bool rangesFit(const httplib::Request& request, uint64_t size)
{
    for (auto [first, last] : request.ranges) {
        if (first == -1 && last == -1) {
            continue;
        }
        if (first == -1) {
            // The last `last` bytes.
            if (last <= 0) {
                return false;
            }
            continue;
        }
        if (last == -1) {
            last = static_cast<ssize_t>(size) - 1;
        }
        if (static_cast<uint64_t>(first) >= size || last < first || static_cast<uint64_t>(last) >= size) {
            return false;
        }
    }
    return true;
}

// A board file that goes out piece by piece as the client takes it.
class FileSource {
public:
    explicit FileSource(std::ifstream stream) : stream(std::move(stream)), piece(FilePiece) {}

    uint64_t size()
    {
        stream.seekg(0, std::ios::end);
        const auto end = stream.tellg();
        stream.seekg(0);
        position = 0;
        return end < 0 ? 0 : static_cast<uint64_t>(end);
    }

    // The next piece from `offset` on, at most `length` bytes; false when
    // the file has become shorter or the client is gone.
    bool provide(size_t offset, size_t length, httplib::DataSink& sink)
    {
        if (position != offset) {
            stream.clear();
            stream.seekg(static_cast<std::streamoff>(offset));
            position = offset;
        }
        stream.read(piece.data(), static_cast<std::streamsize>(std::min(length, piece.size())));
        const auto count = static_cast<size_t>(stream.gcount());
        position += count;
        return count > 0 && sink.write(piece.data(), count);
    }

private:
    std::ifstream stream;
    std::vector<char> piece;
    uint64_t position = 0;
};

// A body that the server did not take.
struct BodyRefusal {
    GuardedServer::Body body;
};

}  // namespace

class Server::Private {
public:
    explicit Private(Options options)
        : options(std::move(options)),
          http(limitsOf(this->options)),
          history(this->options.historyMax, this->options.historyBytesMax)
    {
    }

    ~Private()
    {
        stop();
        board.reset();
        if (isRootOwned) {
            std::error_code error;
            fs::remove_all(root, error);
        }
    }

    // One line, whatever the texts in it hold.
    void log(std::string line)
    {
        for (char& c : line) {
            if (c == '\n' || c == '\r') {
                c = ' ';
            }
        }
        if (options.log) {
            options.log(line);
        } else {
            std::lock_guard<std::mutex> lock(logMutex);
            std::cout << line << std::endl;
        }
    }

    void stop()
    {
        if (thread.joinable()) {
            http.shutdown();
            thread.join();
        }
    }

    // A connection that the server cut off: one line, with the limit that
    // ran out (none for Stop), and counted (once its line is out).
    void cutOffNote(CutOff reason, std::optional<std::chrono::milliseconds> limit, const std::string& client)
    {
        const std::string ms = limit ? std::to_string(limit->count()) + " ms" : std::string();
        std::string why = "the server stops";
        switch (reason) {
        case CutOff::Head:
            why = "its line and headers took over " + ms;
            break;
        case CutOff::Body:
            why = "its body took over " + ms;
            break;
        case CutOff::Reply:
            why = "its reply took over " + ms;
            break;
        case CutOff::Idle:
            why = "nothing moved for " + ms;
            break;
        case CutOff::Stop:
            break;
        }
        log("connection " + client + " cut off: " + why);
        ++cutOffCounts[static_cast<size_t>(reason)];
    }

    // The largest body that the request may carry.
    size_t bodyMaxOf(const httplib::Request& request) const
    {
        return request.path == "/upload" && request.has_param("filename") ? options.uploadMax : options.requestMax;
    }

    // A reply that refuses the request's body.
    void refuse(const httplib::Request& request, httplib::Response& response, GuardedServer::Body body)
    {
        std::string message = "the request body could not be read";
        response.status = 400;
        if (body == GuardedServer::Body::TooLarge) {
            response.status = 413;
            message = "the request body exceeds " + std::to_string(bodyMaxOf(request)) + " bytes";
        } else if (body == GuardedServer::Body::Unsupported) {
            response.status = 415;
            message = request.is_multipart_form_data()
                          ? std::string("multipart bodies are not accepted")
                          : "unsupported content encoding: " + request.get_header_value("Content-Encoding");
        }
        GuardedServer::closeAfterReply(response);
        response.set_content(jsonText(failure(message)), "application/json");
        log(request.method + " " + request.path + " -> " + std::to_string(response.status) + ": " + message);
    }

    // A request of the tuning protocol.
    void protocol(const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& reader)
    {
        std::string body;
        body.reserve(std::min<uint64_t>(GuardedServer::contentLength(request).value_or(0), options.requestMax));
        const GuardedServer::Body outcome =
            http.readBody(request, reader, options.requestMax, [&body](const char* data, size_t length) {
                body.append(data, length);
                return true;
            });
        if (outcome != GuardedServer::Body::Complete) {
            refuse(request, response, outcome);
            return;
        }

        Exchange exchange;
        exchange.path = request.path;
        bool isParsed = false;
        try {
            exchange.request = t_common::JsonApp::fromString(body);
            isParsed = true;
        } catch (const std::exception&) {
            exchange.request = Json::Value();
            // The board answers a text that is no document with its own
            // message.
            exchange.reply = board->handle(body);
        }
        const size_t bodySize = body.size();
        std::string().swap(body);
        if (isParsed) {
            exchange.reply = board->handle(exchange.request);
        }
        response.set_content(replyTextOf(exchange), "application/json");

        const Json::Value& jRequest = exchange.request;
        std::string line = "POST " + request.path;
        if (jRequest.isObject()) {
            line += " " + jRequest.get("id", Json::Value()).toStyledString();
            line.pop_back();  // the line end of toStyledString
            if (jRequest["function"].isString()) {
                line += " " + jRequest["function"].asString();
            }
        }
        line += " -> error " + exchange.reply["error"].asString();
        if (!exchange.reply["message"].asString().empty()) {
            line += ": " + exchange.reply["message"].asString();
        }
        history.add(std::move(exchange));
        log(line);
        // A large document leaves many small blocks behind, which the
        // allocator would keep: they go back to the system.
        if (bodySize >= TrimAfter) {
            malloc_trim(0);
        }
    }

    // The text that goes out for the exchange: the reply that a test put in
    // place of the board's for the command or, failing that, for its
    // "function" (replyReplace), otherwise the board's own after the test's
    // edit (replyEditSet). The exchange keeps
    // the reply as sent.
    std::string replyTextOf(Exchange& exchange)
    {
        const Json::Value& jRequest = exchange.request;
        std::optional<Replacement> replacement;
        std::function<void(const Json::Value&, Json::Value&)> edit;
        {
            std::lock_guard<std::mutex> lock(replyChangeMutex);
            if (jRequest.isObject() && jRequest["id"].isInt()) {
                const auto it = replacements.find(jRequest["id"].asInt());
                if (it != replacements.end()) {
                    replacement = it->second;
                }
            }
            if (!replacement && jRequest.isObject() && jRequest["function"].isString()) {
                const auto it = functionReplacements.find(jRequest["function"].asString());
                if (it != functionReplacements.end()) {
                    replacement = it->second;
                }
            }
            edit = replyEdit;
        }
        if (replacement) {
            exchange.reply = std::move(replacement->jReply);
            return std::move(replacement->text);
        }
        if (edit) {
            edit(jRequest, exchange.reply);
        }
        return jsonText(exchange.reply);
    }

    void download(const httplib::Request& request, httplib::Response& response)
    {
        const std::string name = request.path.empty() ? std::string() : request.path.substr(1);
        try {
            auto source = std::make_shared<FileSource>(board->files().open(name));
            const uint64_t size = source->size();
            if (!rangesFit(request, size)) {
                response.status = 416;
                response.set_header("Content-Range", "bytes */" + std::to_string(size));
                log("GET " + request.path + " -> 416: the range lies outside the file's " + std::to_string(size) +
                    " bytes");
                return;
            }
            if (size == 0) {
                response.set_content(std::string(), "application/octet-stream");
            } else {
                response.set_content_provider(
                    size, "application/octet-stream",
                    [source](size_t offset, size_t length, httplib::DataSink& sink) {
                        return source->provide(offset, length, sink);
                    },
                    nullptr);
            }
            log("GET " + request.path + " -> 200, " + std::to_string(size) + " bytes");
        } catch (const std::invalid_argument& e) {
            response.status = 403;
            response.set_content(jsonText(failure(e.what())), "application/json");
            log("GET " + request.path + " -> 403: " + e.what());
        } catch (const std::exception& e) {
            response.status = 404;
            response.set_content(jsonText(failure(e.what())), "application/json");
            log("GET " + request.path + " -> 404: " + e.what());
        }
    }

    void upload(const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& reader)
    {
        if (!request.has_param("filename")) {
            // A request of the tuning protocol whose "path" is "upload".
            protocol(request, response, reader);
            return;
        }
        const std::string folder = paramOf(request, "path");
        const std::string fileName = paramOf(request, "filename");
        const std::string line = "POST /upload path=" + folder + " filename=" + fileName;
        bool isBodyRead = false;
        try {
            if (fileName.empty() || fileName.find('/') != std::string::npos) {
                throw std::invalid_argument("not a file name: \"" + fileName + "\"");
            }
            const std::string name = folder.empty() ? fileName : folder + "/" + fileName;
            uint64_t size = 0;
            // The body goes to the file as it arrives.
            board->files().write(name, [&](std::ostream& out) {
                const GuardedServer::Body outcome =
                    http.readBody(request, reader, options.uploadMax, [&](const char* data, size_t length) {
                        out.write(data, static_cast<std::streamsize>(length));
                        size += length;
                        return static_cast<bool>(out);
                    });
                isBodyRead = true;
                if (outcome != GuardedServer::Body::Complete && out) {
                    throw BodyRefusal{outcome};
                }
            });
            Json::Value jReply;
            jReply["error"] = 0;
            jReply["message"] = "";
            jReply["file.name"] = name;
            response.set_content(jsonText(jReply), "application/json");
            log(line + " -> stored, " + std::to_string(size) + " bytes");
        } catch (const BodyRefusal& refusal) {
            refuse(request, response, refusal.body);
        } catch (const std::exception& e) {
            if (!isBodyRead) {
                GuardedServer::closeAfterReply(response);
            }
            response.status = 400;
            response.set_content(jsonText(failure(e.what())), "application/json");
            log(line + " -> 400: " + e.what());
        }
    }

    Options options;
    fs::path root;
    bool isRootOwned = false;
    std::unique_ptr<Board> board;
    GuardedServer http;
    ExchangeHistory history;
    // What tests make the board answer instead (replyReplace, replyEditSet).
    struct Replacement {
        // Sent as it is; empty: no body at all.
        std::string text;
        // Its document, for the exchange; null for an empty text.
        Json::Value jReply;
    };
    std::mutex replyChangeMutex;
    std::map<int, Replacement> replacements;
    std::map<std::string, Replacement> functionReplacements;
    std::function<void(const Json::Value&, Json::Value&)> replyEdit;
    std::atomic<uint64_t> cutOffCounts[CutOffReasons] = {};
    std::thread thread;
    std::atomic<bool> isListenOver{false};
    int port = 0;
    std::mutex logMutex;
};

Server::Server(Options options) : d(std::make_unique<Private>(std::move(options)))
{
    if (d->options.root.empty()) {
        d->root = temporaryRoot();
        d->isRootOwned = true;
    } else {
        d->root = d->options.root;
        std::error_code error;
        fs::create_directories(d->root, error);
        if (!fs::is_directory(d->root, error)) {
            throw std::runtime_error("not a folder: " + d->options.root);
        }
    }
    d->board = std::make_unique<Board>(d->root, d->options.isSimulate);

    d->http.set_payload_max_length(std::max(d->options.requestMax, d->options.uploadMax));
    d->http.cutOffHandlerSet(
        [this](CutOff reason, std::optional<std::chrono::milliseconds> limit, const std::string& client) {
            d->cutOffNote(reason, limit, client);
        });
    // A port that another server holds is an error, not a port to share.
    d->http.set_socket_options([](int socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // A body over the limit is refused before the client sends it.
    d->http.set_expect_100_continue_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (GuardedServer::contentLength(request).value_or(0) > d->bodyMaxOf(request)) {
            d->refuse(request, response, GuardedServer::Body::TooLarge);
            // This reply goes out as it is, without the length that httplib
            // adds to the others.
            response.set_header("Content-Length", std::to_string(response.body.size()));
            return 413;
        }
        return 100;
    });
    // Any path, line breaks included: a decoded path may hold them, and "."
    // would not match those.
    d->http.Get("[\\s\\S]*", [this](const httplib::Request& request, httplib::Response& response) {
        d->download(request, response);
    });
    d->http.Post("/upload", [this](const httplib::Request& request, httplib::Response& response,
                                   const httplib::ContentReader& reader) { d->upload(request, response, reader); });
    d->http.Post("[\\s\\S]*", [this](const httplib::Request& request, httplib::Response& response,
                                      const httplib::ContentReader& reader) {
        d->protocol(request, response, reader);
    });
}

Server::~Server() = default;

void Server::start()
{
    if (d->thread.joinable()) {
        return;
    }
    if (d->options.port == 0) {
        d->port = d->http.bind_to_any_port(Host);
    } else if (d->http.bind_to_port(Host, d->options.port)) {
        d->port = d->options.port;
    } else {
        d->port = -1;
    }
    if (d->port <= 0) {
        throw std::runtime_error("cannot listen on " + std::string(Host) + ":" + std::to_string(d->options.port));
    }
    d->isListenOver = false;
    d->thread = std::thread([this] {
        d->http.serve();
        d->isListenOver = true;
    });
    // stop() only ends a server that has begun to listen.
    while (!d->http.is_running() && !d->isListenOver) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (d->isListenOver) {
        d->thread.join();
        throw std::runtime_error("cannot serve on " + std::string(Host) + ":" + std::to_string(d->port));
    }
}

void Server::stop()
{
    d->stop();
}

int Server::port() const
{
    return d->port;
}

const fs::path& Server::root() const
{
    return d->root;
}

Json::Value Server::configuration() const
{
    Json::Value jConfiguration;
    jConfiguration["type"] = "http";
    jConfiguration["ip"] = Host;
    jConfiguration["port"] = d->port;
    return jConfiguration;
}

void Server::replyEditSet(std::function<void(const Json::Value& jRequest, Json::Value& jReply)> edit)
{
    std::lock_guard<std::mutex> lock(d->replyChangeMutex);
    d->replyEdit = std::move(edit);
}

std::vector<Server::Exchange> Server::exchanges() const
{
    return d->history.list();
}

void Server::replyReplace(int id, std::string reply)
{
    // Raises for a text that is no document.
    Json::Value jReply = reply.empty() ? Json::Value() : t_common::JsonApp::fromString(reply);
    std::lock_guard<std::mutex> lock(d->replyChangeMutex);
    d->replacements[id] = {std::move(reply), std::move(jReply)};
}

void Server::replyRestore(int id)
{
    std::lock_guard<std::mutex> lock(d->replyChangeMutex);
    d->replacements.erase(id);
}

void Server::replyReplace(const std::string& function, std::string reply)
{
    Json::Value jReply = reply.empty() ? Json::Value() : t_common::JsonApp::fromString(reply);
    std::lock_guard<std::mutex> lock(d->replyChangeMutex);
    d->functionReplacements[function] = {std::move(reply), std::move(jReply)};
}

void Server::replyRestore(const std::string& function)
{
    std::lock_guard<std::mutex> lock(d->replyChangeMutex);
    d->functionReplacements.erase(function);
}

uint64_t Server::cutOffCount(CutOff reason) const
{
    return d->cutOffCounts[static_cast<size_t>(reason)];
}

std::optional<std::chrono::milliseconds> Server::limitApplied(CutOff reason) const
{
    return d->http.limitOf(reason);
}

Server::Exchange Server::lastExchange() const
{
    auto exchange = d->history.last();
    if (!exchange) {
        throw std::logic_error("the server has received no request");
    }
    return *exchange;
}

}  // namespace board_sim
