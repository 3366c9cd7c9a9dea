/*
 * Tests SetupBloc against a gMock repository, so only validation, state order and error wording
 * are exercised, with no storage. A listener records every state the bloc emits. SetupState is
 * built positionally. A successful submit emits a state with the first flag set, then one with
 * only the second set, while a refusal or failure leaves both false with a message.
 */
#include "features/setup/bloc/setup_bloc.h"
#include "features/setup/domain/setup_repository.h"
#include "features/setup/domain/setup_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::_;
using ::testing::Throw;

namespace {

class MockSetupRepository : public SetupRepository {
public:
    MockSetupRepository() : SetupRepository(nullptr) {}
    MOCK_METHOD(bool, isSetupCompleted, (), (const, override));
    MOCK_METHOD(void, saveSetup, (const QString&, const QString&), (override));
};

class SetupBlocTest : public ::testing::Test {
protected:
    SetupBlocTest()
    {
        // Keeps only the new state of each change; receiver gives the subscription a context
        // object.
        bloc.listen(&receiver, [this](const SetupState&, const SetupState& current) {
            states.push_back(current);
        });
    }

    std::shared_ptr<MockSetupRepository> repository = std::make_shared<MockSetupRepository>();
    SetupBloc bloc{repository};
    QObject receiver;
    std::vector<SetupState> states;
};

SetupState error(const char* message) { return {false, false, QString::fromUtf8(message)}; }

} // namespace

TEST_F(SetupBlocTest, SavesTrimmedDetailsAndSucceeds)
{
    // Outer spaces and tabs are trimmed, but the inner double space is kept.
    EXPECT_CALL(*repository, saveSetup(QStringLiteral("Corner  Shop"), QStringLiteral("98 76")));

    bloc.add(SetupSubmitted{QStringLiteral("  Corner  Shop "), QStringLiteral("\t98 76 ")});

    const std::vector<SetupState> expected{{true, false, std::nullopt}, {false, true, std::nullopt}};
    EXPECT_EQ(states, expected);
}

TEST_F(SetupBlocTest, BlankFieldsAreRefusedWithoutSaving)
{
    struct Case {
        const char* name;
        const char* mobile;
        const char* message;
    };
    // No case may reach the repository.
    EXPECT_CALL(*repository, saveSetup(_, _)).Times(0);
    for (const Case& c : {Case{"", "", "Shop name is required"},
                          Case{"Corner Shop", "   ", "Mobile number is required"},
                          Case{"  ", "98765", "Shop name is required"}}) {
        bloc.add(SetupSubmitted{QString::fromUtf8(c.name), QString::fromUtf8(c.mobile)});
        EXPECT_EQ(bloc.state(), error(c.message)) << c.name << "/" << c.mobile;
    }
}

TEST_F(SetupBlocTest, FailedSaveShowsTheReasonAndAllowsAnotherTry)
{
    // A SetupError's message is shown as is, and any other exception gets the save wording as a
    // prefix. The third attempt succeeds, so a failure does not block another submit.
    EXPECT_CALL(*repository, saveSetup(_, _))
        .WillOnce(Throw(SetupError("Could not verify shop setup completion")))
        .WillOnce(Throw(std::runtime_error("disk I/O error")))
        .WillOnce(::testing::Return());

    bloc.add(SetupSubmitted{QStringLiteral("Shop"), QStringLiteral("1")});
    EXPECT_EQ(bloc.state(), error("Could not verify shop setup completion"));

    bloc.add(SetupSubmitted{QStringLiteral("Shop"), QStringLiteral("1")});
    EXPECT_EQ(bloc.state(), error("Could not save the shop details: disk I/O error"));

    bloc.add(SetupSubmitted{QStringLiteral("Shop"), QStringLiteral("1")});
    EXPECT_TRUE(bloc.state().isSuccess);
}

TEST(SetupEventTest, TextForm)
{
    EXPECT_EQ(toString(SetupEvent{SetupSubmitted{QStringLiteral("A"), QStringLiteral("1")}}),
              QStringLiteral("SetupEvent.submitted(shopName: A, mobile: 1)"));
}
