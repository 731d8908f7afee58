// A kept record of a module whose requests name a generation: every read
// and send names the generation the record was declared with.

#include "module/kept-record.h"

#include <QDoubleSpinBox>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace lumidesk::test {
namespace {

struct Record {
    int32_t level;
    double sigma;
};

// A request class of two generations with the board's records in memory.
struct GenerationRequest {
    using Config = Record;
    enum Generation { V1, V2 };

    static inline Record board[2] = {{1, 0.5}, {2, 1.25}};
    static inline std::vector<Generation> asked;

    GenerationRequest& enableGet(bool& isEnable, Generation generation)
    {
        asked.push_back(generation);
        isEnable = generation == V2;
        return *this;
    }
    GenerationRequest& configGet(Record& record, Generation generation)
    {
        asked.push_back(generation);
        record = board[generation];
        return *this;
    }
    GenerationRequest& configSet(const Record& record, Generation generation)
    {
        asked.push_back(generation);
        board[generation] = record;
        return *this;
    }
};

TEST(KeptRecordGeneration, EveryRequestNamesTheRecordsGeneration)
{
    GenerationRequest::asked.clear();
    KeptRecord<GenerationRequest, GenerationRequest::V2> kept;
    std::unique_ptr<QDoubleSpinBox> pLevel(kept.spinBox(0, 100, 0, 1, recordField(&Record::level)));

    EXPECT_TRUE(kept.readEnabled());
    EXPECT_EQ(pLevel->value(), 2.0);
    pLevel->setValue(7);
    kept.send();
    kept.read();

    EXPECT_EQ(GenerationRequest::asked, std::vector<GenerationRequest::Generation>(4, GenerationRequest::V2));
    EXPECT_EQ(GenerationRequest::board[1].level, 7);
    EXPECT_EQ(GenerationRequest::board[1].sigma, 1.25);
    EXPECT_EQ(GenerationRequest::board[0].level, 1) << "the other generation untouched";
}

}  // namespace
}  // namespace lumidesk::test
