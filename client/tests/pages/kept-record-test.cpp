// A page's kept record apart from any page: a send carries the record as
// last read with only the edited fields changed, and nothing goes out
// before a read has succeeded.

#include "module/kept-record.h"

#include <QDoubleSpinBox>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace lumidesk::test {
namespace {

struct Record {
    uint32_t level;
    float gain;
};

// A request class with the board's record in memory: what a read gets and
// what each send carried.
struct MemoryRequest {
    using Config = Record;

    static inline std::optional<Record> board;
    static inline bool isEnable = false;
    static inline std::vector<Record> sent;

    MemoryRequest& enableGet(bool& value)
    {
        value = isEnable;
        return *this;
    }
    MemoryRequest& configGet(Record& record)
    {
        if (!board) {
            throw std::runtime_error("no board");
        }
        record = *board;
        return *this;
    }
    MemoryRequest& configSet(const Record& record)
    {
        sent.push_back(record);
        return *this;
    }
};

class KeptRecordTest : public ::testing::Test {
protected:
    KeptRecordTest()
    {
        MemoryRequest::board.reset();
        MemoryRequest::isEnable = false;
        MemoryRequest::sent.clear();
        pLevel = kept.spinBox(0, 100, 0, 1, recordField(&Record::level));
        pGain = kept.spinBox(0, 8, 1, 0.1, recordField(&Record::gain));
    }
    ~KeptRecordTest() override
    {
        delete pLevel;
        delete pGain;
    }

    KeptRecord<MemoryRequest> kept;
    QDoubleSpinBox* pLevel = nullptr;
    QDoubleSpinBox* pGain = nullptr;
};

TEST_F(KeptRecordTest, SendsNothingBeforeARead)
{
    pLevel->setValue(7);
    EXPECT_THROW(kept.send(), std::logic_error);
    EXPECT_TRUE(MemoryRequest::sent.empty());
}

TEST_F(KeptRecordTest, SendsNothingAfterAFailedRead)
{
    EXPECT_THROW(kept.read(), std::runtime_error);
    pLevel->setValue(7);
    EXPECT_THROW(kept.send(), std::logic_error);
    EXPECT_TRUE(MemoryRequest::sent.empty());
}

TEST_F(KeptRecordTest, SendsTheReadRecordWithTheEditedFieldOnly)
{
    MemoryRequest::board = Record{42, 1.2345f};
    MemoryRequest::isEnable = true;
    EXPECT_TRUE(kept.readEnabled());
    EXPECT_EQ(pLevel->value(), 42.0);

    pLevel->setValue(9);
    kept.send();
    ASSERT_EQ(MemoryRequest::sent.size(), 1u);
    EXPECT_EQ(MemoryRequest::sent[0].level, 9u);
    // Shown rounded to one decimal, kept as the board gave it.
    EXPECT_EQ(MemoryRequest::sent[0].gain, 1.2345f);
    EXPECT_EQ(kept.record().level, 9u);
}

// A request class with generations: each request records the generation
// it was asked for.
struct GenerationRequest {
    using Config = Record;
    enum Generation : int32_t { V1 = 0, V3 };

    static inline std::vector<std::pair<std::string, Generation>> asked;

    GenerationRequest& enableGet(bool& value, Generation generation)
    {
        asked.emplace_back("enableGet", generation);
        value = true;
        return *this;
    }
    GenerationRequest& configGet(Record& record, Generation generation)
    {
        asked.emplace_back("configGet", generation);
        record = Record{5, 0.5f};
        return *this;
    }
    GenerationRequest& configSet(const Record&, Generation generation)
    {
        asked.emplace_back("configSet", generation);
        return *this;
    }
};

TEST(KeptRecordGeneration, EveryRequestCarriesThePagesGeneration)
{
    GenerationRequest::asked.clear();
    KeptRecord<GenerationRequest, GenerationRequest::V3> kept;
    auto* pLevel = kept.spinBox(0, 100, 0, 1, recordField(&Record::level));
    EXPECT_TRUE(kept.readEnabled());
    kept.read();
    pLevel->setValue(6);
    kept.send();
    using Asked = std::vector<std::pair<std::string, GenerationRequest::Generation>>;
    const auto v3 = GenerationRequest::V3;
    EXPECT_EQ(GenerationRequest::asked,
              (Asked{{"enableGet", v3}, {"configGet", v3}, {"configGet", v3}, {"configSet", v3}}));
    EXPECT_EQ(kept.record().level, 6u);
    delete pLevel;
}

}  // namespace
}  // namespace lumidesk::test
