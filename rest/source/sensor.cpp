/*
 * Sensor turns each call into one board query: a binary config record, a driver change, single
 * registers by address, a status record, or a register dump. registerDump2File asks the board to
 * write the dump under a file name, then downloads that name through clientHolder(). Driver
 * changes wait with Query::TimeoutLong, either blocking or through a completion callback.
 */
#include "rest/sensor.h"

#include "file-system.h"
#include "http/http-client.h"
#include "rest/query.h"
#include "transfer-client.h"

#include <stdexcept>

namespace rest {

Sensor& Sensor::configGet(Config& config)
{
    REST_QUERY(ConfigGet).send().getRecord("config", config);
    return *this;
}

Sensor& Sensor::configSet(const Config& config)
{
    REST_QUERY(ConfigSet).putRecord("config", config).send();
    return *this;
}

Sensor& Sensor::driverChange(const std::string& driverFileName)
{
    REST_QUERY(DriverChange).put("driver.file", driverFileName).send(Query::TimeoutLong);
    return *this;
}

Sensor& Sensor::driverChange(const std::string& driverFileName,
                             const std::function<void(const Json::Value&)>& fComplete)
{
    REST_QUERY(DriverChange)
        .put("driver.file", driverFileName)
        .send(fComplete, Query::TimeoutLong);
    return *this;
}

Sensor& Sensor::registerDump2File(std::string& path)
{
    std::string fileName = t_common::FileSystem::filenameGetFromPath(path);
    // An empty file name part gets the default name, and path is overwritten with it so the caller
    // sees the name actually used.
    if (fileName.empty()) {
        fileName = "dump_sensor_register.txt";
        path = fileName;
    }
    // The name becomes the name of the local file, so it must pass the
    // download's own check: refuse it before the board writes anything.
    if (!t_transfer::http::Client::isFilename(fileName)) {
        throw std::invalid_argument("rest::Sensor::registerDump2File: \"" + fileName + "\" names no file");
    }
    // The board writes the dump first, and the download below fetches the same fileName, so both
    // steps must use one name.
    REST_QUERY(RegisterDumpToFile).put("file.name", fileName).send();

    Json::Value jDownload;
    jDownload["path"] = fileName;
    clientHolder().fileDownload(jDownload);
    return *this;
}

Sensor& Sensor::registerGet(uint32_t address, uint32_t& value)
{
    REST_QUERY(RegisterGet).put("address", address).send().get("value", value);
    return *this;
}

Sensor& Sensor::registerSet(uint32_t address, uint32_t value)
{
    REST_QUERY(RegisterSet).put("address", address).put("value", value).send();
    return *this;
}

Sensor& Sensor::statusGet(Status& status)
{
    REST_QUERY(StatusGet).send().getRecord("status", status);
    return *this;
}

}  // namespace rest
