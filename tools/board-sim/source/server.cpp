#include "board-sim/server.h"

#include "json-app.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <sys/socket.h>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace board_sim {

namespace {

const char* const Host = "127.0.0.1";
// Uploads larger than this are refused.
const size_t PayloadMax = 512u * 1024u * 1024u;
const size_t Workers = 8;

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

}  // namespace

class Server::Private {
public:
    explicit Private(Options options) : options(std::move(options)) {}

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
            std::lock_guard<std::mutex> lock(mutex);
            std::cout << line << std::endl;
        }
    }

    void stop()
    {
        if (thread.joinable()) {
            http.stop();
            thread.join();
        }
    }

    // A request of the tuning protocol.
    void protocol(const httplib::Request& request, httplib::Response& response)
    {
        Exchange exchange;
        exchange.path = request.path;
        exchange.body = request.body;
        try {
            exchange.request = t_common::JsonApp::fromString(request.body);
        } catch (const std::exception&) {
            exchange.request = Json::Value();
        }
        exchange.reply = board->handle(request.body);
        std::function<void(const Json::Value&, Json::Value&)> edit;
        {
            std::lock_guard<std::mutex> lock(mutex);
            edit = replyEdit;
        }
        if (edit) {
            edit(exchange.request, exchange.reply);
        }
        response.set_content(jsonText(exchange.reply), "application/json");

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
        {
            std::lock_guard<std::mutex> lock(mutex);
            exchanges.push_back(std::move(exchange));
        }
        log(line);
    }

    void download(const httplib::Request& request, httplib::Response& response)
    {
        const std::string name = request.path.empty() ? std::string() : request.path.substr(1);
        try {
            const std::string content = board->files().read(name);
            response.set_content(content, "application/octet-stream");
            log("GET " + request.path + " -> 200, " + std::to_string(content.size()) + " bytes");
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

    void upload(const httplib::Request& request, httplib::Response& response)
    {
        if (!request.has_param("filename")) {
            // A request of the tuning protocol whose "path" is "upload".
            protocol(request, response);
            return;
        }
        const std::string folder = paramOf(request, "path");
        const std::string fileName = paramOf(request, "filename");
        const std::string line = "POST /upload path=" + folder + " filename=" + fileName;
        try {
            if (fileName.empty() || fileName.find('/') != std::string::npos) {
                throw std::invalid_argument("not a file name: \"" + fileName + "\"");
            }
            const std::string name = folder.empty() ? fileName : folder + "/" + fileName;
            board->files().write(name, request.body);
            Json::Value jReply;
            jReply["error"] = 0;
            jReply["message"] = "";
            jReply["file.name"] = name;
            response.set_content(jsonText(jReply), "application/json");
            log(line + " -> stored, " + std::to_string(request.body.size()) + " bytes");
        } catch (const std::exception& e) {
            response.status = 400;
            response.set_content(jsonText(failure(e.what())), "application/json");
            log(line + " -> 400: " + e.what());
        }
    }

    Options options;
    fs::path root;
    bool isRootOwned = false;
    std::unique_ptr<Board> board;
    httplib::Server http;
    std::thread thread;
    std::atomic<bool> isListenOver{false};
    int port = 0;

    mutable std::mutex mutex;
    std::vector<Exchange> exchanges;
    std::function<void(const Json::Value&, Json::Value&)> replyEdit;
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

    d->http.new_task_queue = [] { return new httplib::ThreadPool(Workers); };
    d->http.set_payload_max_length(PayloadMax);
    d->http.set_keep_alive_timeout(1);
    // A port that another server holds is an error, not a port to share.
    d->http.set_socket_options([](int socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    d->http.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        d->download(request, response);
    });
    d->http.Post("/upload", [this](const httplib::Request& request, httplib::Response& response) {
        d->upload(request, response);
    });
    d->http.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
        d->protocol(request, response);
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
        d->http.listen_after_bind();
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
    std::lock_guard<std::mutex> lock(d->mutex);
    d->replyEdit = std::move(edit);
}

std::vector<Server::Exchange> Server::exchanges() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->exchanges;
}

Server::Exchange Server::lastExchange() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    if (d->exchanges.empty()) {
        throw std::logic_error("the server has received no request");
    }
    return d->exchanges.back();
}

}  // namespace board_sim
