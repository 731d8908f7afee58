#pragma once

#include "module/record-controls.h"

// A page's copy of its module's configuration record, as last read, with
// the controls bound to its fields (RecordControls). Request is the module's
// request class (rest::Ca, rest::Dci, rest::Cnr2, ...).
//
//     KeptRecord<rest::Dci> kept;
//     kept.bind(pRowLow, ...);                   // bind the controls
//     const bool isEnable = kept.readEnabled();  // on a read
//     kept.send();                               // on an edit
//
// Before the first successful read the record is zero-filled and send()
// refuses.
//
// `Arguments` follow the record in every request, for the modules whose
// requests name a generation:
//
//     KeptRecord<rest::Dnr2, rest::Dnr2::V5> kept;
template <typename Request, auto... Arguments>
class KeptRecord : public RecordControls<typename Request::Config> {
public:
    using Config = typename Request::Config;

    // Reads the configuration and shows it in the controls; a failed read
    // changes nothing.
    void read()
    {
        Config record{};
        Request().configGet(record, Arguments...);
        keep(record);
    }

    // Reads the module's on/off state, then its configuration, on one
    // request object; returns the state.
    bool readEnabled()
    {
        bool isEnable = false;
        Config record{};
        Request().enableGet(isEnable, Arguments...).configGet(record, Arguments...);
        keep(record);
        return isEnable;
    }

    // Sends the record with the fields of the controls the user changed;
    // before the first successful read nothing is sent (the other fields
    // would go to the board as zeros).
    void send()
    {
        recordReadRequire(this->hasFilled());
        this->take(config);
        Request().configSet(config, Arguments...);
    }

    const Config& record() const { return config; }

private:
    void keep(const Config& record)
    {
        config = record;
        this->fill(config);
    }

    Config config{};
};
