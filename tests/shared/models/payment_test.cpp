/*
 * Tests Payment for cash and the other methods, the quick-amount suggestions, the stored text for
 * methods, and UPI id checks and pay links. For cash, the amount received is rounded to paise like
 * the bill before it is compared. Change is given in whole paise, and less than the total is
 * refused as nullopt.
 */
#include "shared/models/payment.h"
#include "shared/models/upi_payment.h"

#include <gtest/gtest.h>

#include <vector>

TEST(PaymentTest, CashGivesChangeInWholePaiseAndRefusesLessThanTheTotal)
{
    struct Case {
        double received;
        double total;
        std::optional<double> change; // none: refused
    };
    // Worked through: 100 - 65.49 = 34.51. 65.485 rounds up to 65.49 and pays exactly, while
    // 65.4849 rounds to 65.48 and is refused. 2000 against 1999.99 gives 0.01.
    const std::vector<Case> cases{
        {100, 65.49, 34.51},
        {65.49, 65.49, 0},
        // 0.1 + 0.2 is 0.30000000000000004 in doubles: still exactly the total.
        {0.1 + 0.2, 0.3, 0},
        {65.48, 65.49, std::nullopt},
        {0, 0.01, std::nullopt},
        // What was typed is rounded like the bill before it is compared.
        {65.485, 65.49, 0},
        {65.4849, 65.49, std::nullopt},
        {2000, 1999.99, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.received << " for " << c.total);
        const std::optional<Payment> paid = Payment::cash(c.received, c.total);
        ASSERT_EQ(paid.has_value(), c.change.has_value());
        if (paid) {
            EXPECT_EQ(paid->method, PaymentMethod::cash);
            EXPECT_DOUBLE_EQ(*paid->changeGiven, *c.change);
        }
    }
}

TEST(PaymentTest, CashKeepsTheAmountReceivedRoundedAsTyped)
{
    // The stored amount received is the rounded one: 100.004 is kept as 100.0, and 65.485 as
    // 65.49.
    EXPECT_EQ(Payment::cash(100.004, 65.49), (Payment{PaymentMethod::cash, 100.0, 34.51}));
    EXPECT_EQ(Payment::cash(65.485, 65.49), (Payment{PaymentMethod::cash, 65.49, 0.0}));
}

TEST(PaymentTest, OtherMethodsCarryNoAmounts)
{
    for (const PaymentMethod method :
         {PaymentMethod::upi, PaymentMethod::card, PaymentMethod::other}) {
        // Payments made by UPI, card or another method carry neither an amount received nor
        // change.
        const Payment paid = Payment::by(method);
        EXPECT_EQ(paid.method, method);
        EXPECT_FALSE(paid.amountReceived);
        EXPECT_FALSE(paid.changeGiven);
    }
}

TEST(PaymentTest, QuickAmountsAreTheTotalThenTheNextRoundSumsAboveIt)
{
    struct Case {
        double total;
        QList<double> amounts;
    };
    // Each list starts with the total, then adds round sums above it without repeats. That is why
    // 1999.99, whose round sums above all come to 2000, gets a single 2000.
    const std::vector<Case> cases{
        {65.49, {65.49, 70, 100, 500, 2000}},
        // A round total is offered itself, then the sums above it.
        {70, {70, 80, 100, 500, 2000}},
        {100, {100, 110, 150, 200, 500, 2000}},
        {0.01, {0.01, 10, 50, 100, 500, 2000}},
        // Every round sum above it is the same 2000.
        {1999.99, {1999.99, 2000}},
        {2000, {2000, 2010, 2050, 2100, 2500, 4000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        EXPECT_EQ(payment::quickAmounts(c.total), c.amounts);
    }
}

TEST(PaymentTest, MethodsAreStoredAsTheirKnownTextsOnly)
{
    for (const PaymentMethod method :
         {PaymentMethod::cash, PaymentMethod::upi, PaymentMethod::card, PaymentMethod::other}) {
        // Every method survives a round trip through its stored text. The stored text ("upi")
        // differs from the label shown ("UPI").
        EXPECT_EQ(payment::fromStoredText(payment::storedText(method)), method);
    }
    EXPECT_EQ(payment::storedText(PaymentMethod::upi), QStringLiteral("upi"));
    EXPECT_EQ(payment::label(PaymentMethod::upi), QStringLiteral("UPI"));
    // Only the exact lower-case texts are accepted: other case, a leading space, empty text or an
    // unknown name gives nullopt.
    for (const char* unknown : {"", "Cash", "cheque", " cash"}) {
        EXPECT_FALSE(payment::fromStoredText(QString::fromLatin1(unknown))) << unknown;
    }
}

TEST(UpiPaymentTest, AnIdIsANameAndAHandleAroundOneAt)
{
    // Before the single @ the name may use letters, digits, dot, hyphen and underscore. The handle
    // after it takes only letters and digits, as the refusal of "ok.bank" and "ok-bank" shows.
    for (const char* valid : {"shop@upi", "ram.stores-1_a@okbank", "9876543210@ybl", "a@b"}) {
        EXPECT_TRUE(upi::isValidId(QString::fromLatin1(valid))) << valid;
    }
    for (const char* invalid :
         {"", "shop", "@upi", "shop@", "shop@@upi", "a@b@c", "sh op@upi", "shop@ok.bank",
          "shop@ok-bank", "shop+1@upi", " shop@upi", "shop@upi\n"}) {
        EXPECT_FALSE(upi::isValidId(QString::fromLatin1(invalid))) << invalid;
    }
    // Non-ASCII letters are refused even where only letters are expected.
    EXPECT_FALSE(upi::isValidId(QStringLiteral("ராம்@upi")));
}

TEST(UpiPaymentTest, TheLinkEncodesTheShopNameAsUtf8AndTheTotalWithTwoDecimals)
{
    // The shop name is percent-encoded from UTF-8, with a space as %20 and & as %26. The amount
    // always has two decimals and the currency is INR.
    EXPECT_EQ(upi::payLink(QStringLiteral("shop@upi"), QStringLiteral("Ram & Sons ராம்"), 65.5),
              QStringLiteral("upi://pay?pa=shop@upi&pn=Ram%20%26%20Sons%20"
                             "%E0%AE%B0%E0%AE%BE%E0%AE%AE%E0%AF%8D&am=65.50&cu=INR"));
    // A blank shop name leaves out the pn parameter entirely. 0.1 + 0.2 is written as 0.30.
    EXPECT_EQ(upi::payLink(QStringLiteral("a.b@ok"), QStringLiteral("  "), 0.1 + 0.2),
              QStringLiteral("upi://pay?pa=a.b@ok&am=0.30&cu=INR"));
    // = and ? in the name are encoded, so they cannot end or split the parameter.
    EXPECT_EQ(upi::payLink(QStringLiteral("a@ok"), QStringLiteral("A=B?"), 100),
              QStringLiteral("upi://pay?pa=a@ok&pn=A%3DB%3F&am=100.00&cu=INR"));
}
