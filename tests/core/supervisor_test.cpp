/*
 * Tests who may do what at the till: borrowing a supervisor's right for one operation, logging in,
 * and the maintenance run at startup. The first two work on an in-memory users table whose current
 * row stands for the logged-in user, with scripted answers in place of dialogs. An override moves
 * that row to the supervisor and must put it back, however the operation ends. The maintenance
 * tests use a marker file that exists only while the work runs and blocks a run when it is already
 * there.
 */
#include "core/login.h"
#include "core/startupmaintenance.h"
#include "core/supervisor.h"
#include "support/scriptedprompts.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pos;
using pos::test::ScriptedPrompts;

namespace {

// Rows in table order; a row is column -> value.
class MemoryUsers : public UsersTable
{
public:
    QList<QMap<QString, QString>> rows;
    // Row that the current... calls read. It starts at 0, so "cashier" is current even before a
    // password was looked up; rows must not be empty when it is read.
    int current = 0;

    // Compares exactly, case included, and takes the first match. Without a match the current row
    // stays where it was, which the tests rely on after wrong passwords.
    bool locatePassword(const QString &pass) override
    {
        for (int i = 0; i < rows.size(); ++i) {
            if (rows[i].value(QStringLiteral("pass")) == pass) {
                current = i;
                return true;
            }
        }
        return false;
    }
    QString currentPassword() const override { return rows[current].value(QStringLiteral("pass")); }
    // A missing column gives nullopt, which differs from a column that holds an empty text; the
    // test for a missing right needs that difference.
    std::optional<QString> currentValue(const QString &column) const override
    {
        if (!rows[current].contains(column))
            return std::nullopt;
        return rows[current].value(column);
    }
    QString currentName() const { return rows[current].value(QStringLiteral("username")); }
};

// The two rights are stored in different wordings, Yes/No/Y and True/False. The password "Ab" has
// mixed case so that "ab" can serve as a near miss.
MemoryUsers sampleUsers()
{
    MemoryUsers u;
    u.rows = {
        {{"pass", "11"}, {"username", "cashier"}, {"CHANGEPRICE", "No"}, {"posdelete", "False"}},
        {{"pass", "99"}, {"username", "owner"}, {"CHANGEPRICE", "Yes"}, {"posdelete", "True"}},
        {{"pass", "Ab"}, {"username", "mixed"}, {"CHANGEPRICE", "Y"}, {"posdelete", "True"}},
    };
    return u;
}

TEST(SupervisorOverride, GrantsWithTheSupervisorsRightAndRestoresTheLoggedInUser)
{
    MemoryUsers users = sampleUsers();
    users.locatePassword(QStringLiteral("11"));
    ScriptedPrompts prompts;
    prompts.password(QStringLiteral("99"));
    QString currentDuringOperation;
    // The operation runs inside the call while the supervisor's row is current, so anything it
    // reads about the user is the owner's; the cashier's row is back before the call returns.
    const bool granted = SupervisorOverride(users, prompts, rights::CHANGEPRICE, Prompts::PasswordStyle::Keypad, {},
                                            [&] { currentDuringOperation = users.currentName(); });
    EXPECT_TRUE(granted);
    EXPECT_EQ(currentDuringOperation, QStringLiteral("owner"));
    EXPECT_EQ(users.currentName(), QStringLiteral("cashier"));
    // The next test on the same screen uses the cashier's own rights again.
    EXPECT_FALSE(hasRight(users, rights::CHANGEPRICE));
}

TEST(SupervisorOverride, KeypadRepeatsUntilAUserMatchesWhateverTheButton)
{
    MemoryUsers users = sampleUsers();
    users.locatePassword(QStringLiteral("11"));
    ScriptedPrompts prompts;
    // "5" matches nobody, and "ab" fails because the stored password is "Ab". "11" matches the
    // cashier, which ends the loop, but that row has posdelete False, so the answer is a refusal
    // after three prompts.
    prompts.password(QStringLiteral("5"), false).password(QStringLiteral("ab")).password(QStringLiteral("11"), false);
    bool ran = false;
    EXPECT_FALSE(SupervisorOverride(users, prompts, rights::posdelete, Prompts::PasswordStyle::Keypad, {},
                                    [&] { ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_EQ(prompts.passwordPrompts(), 3);
    EXPECT_TRUE(prompts.scriptDone());
    EXPECT_EQ(users.currentName(), QStringLiteral("cashier"));
}

TEST(SupervisorOverride, KeypadCancelWithAValidPasswordStillAuthorises)
{
    MemoryUsers users = sampleUsers();
    users.locatePassword(QStringLiteral("11"));
    ScriptedPrompts prompts;
    // The second argument false is the cancel button. In keypad style only the text counts: "Ab"
    // finds a user with posdelete True, so the right is granted.
    prompts.password(QStringLiteral("Ab"), false);
    EXPECT_TRUE(SupervisorOverride(users, prompts, rights::posdelete));
    EXPECT_EQ(users.currentName(), QStringLiteral("cashier"));
}

TEST(SupervisorOverride, BoxRefusesOnCancelOrUnknownPassword)
{
    struct Case { bool accepted; const char *text; bool granted; int prompts; };
    // Box style asks once and respects the button. "98" is unknown, and "11" is a known user whose
    // CHANGEPRICE is No; both are refused without a second prompt.
    const Case cases[] = {
        {true, "99", true, 1},
        {false, "99", false, 1},
        {true, "98", false, 1},
        {true, "11", false, 1},
    };
    for (const Case &c : cases) {
        MemoryUsers users = sampleUsers();
        users.locatePassword(QStringLiteral("11"));
        ScriptedPrompts prompts;
        prompts.password(QString::fromLatin1(c.text), c.accepted);
        EXPECT_EQ(SupervisorOverride(users, prompts, rights::CHANGEPRICE, Prompts::PasswordStyle::Box), c.granted)
            << c.text;
        EXPECT_EQ(prompts.passwordPrompts(), c.prompts);
        EXPECT_EQ(users.currentName(), QStringLiteral("cashier"));
        // A refusal is silent here; the caller only gets false.
        EXPECT_TRUE(prompts.messages().isEmpty());
    }
}

TEST(SupervisorOverride, LoggedInUserComesBackWhenTheOperationThrows)
{
    MemoryUsers users = sampleUsers();
    users.locatePassword(QStringLiteral("11"));
    ScriptedPrompts prompts;
    prompts.password(QStringLiteral("99"));
    // The exception must reach the caller unchanged, yet the cashier's row has to be current
    // again, or later checks would use the owner's rights.
    EXPECT_THROW(SupervisorOverride(users, prompts, rights::CHANGEPRICE, Prompts::PasswordStyle::Keypad, {},
                                    [] { throw std::runtime_error("printer"); }),
                 std::runtime_error);
    EXPECT_EQ(users.currentName(), QStringLiteral("cashier"));
}

TEST(SupervisorOverride, MissingRightColumnIsDenied)
{
    MemoryUsers users = sampleUsers();
    ScriptedPrompts prompts;
    // "99" is a valid user, so the prompt loop ends; the row has no column for this right, and the
    // absent value counts as no.
    prompts.password(QStringLiteral("99"));
    EXPECT_FALSE(SupervisorOverride(users, prompts, rights::NADJUST));
}

TEST(LogIn, RepeatsUntilAPasswordMatchesExactly)
{
    MemoryUsers users = sampleUsers();
    ScriptedPrompts prompts;
    // Only the third answer equals a stored password to the letter, so the login leaves the table
    // on that row.
    prompts.password(QStringLiteral("ab")).password(QStringLiteral("9")).password(QStringLiteral("Ab"));
    EXPECT_EQ(logIn(users, prompts), std::optional<QString>(QStringLiteral("mixed")));
    EXPECT_EQ(users.currentName(), QStringLiteral("mixed"));
    EXPECT_EQ(prompts.passwordPrompts(), 3);
}

TEST(LogIn, CancelEndsWithoutAUser)
{
    MemoryUsers users = sampleUsers();
    ScriptedPrompts prompts;
    prompts.password(QStringLiteral("1")).password(QStringLiteral("99"), false);
    EXPECT_EQ(logIn(users, prompts), std::nullopt);
    // This is the starting row, not a login: "1" matched nobody, and the cancelled "99" did not
    // move the table to the owner although it is a valid password.
    EXPECT_EQ(users.currentName(), QStringLiteral("cashier"));
}

TEST(LogIn, AFailingPromptEndsLikeCancel)
{
    MemoryUsers users = sampleUsers();
    ScriptedPrompts prompts; // nothing scripted: the prompt throws
    EXPECT_EQ(logIn(users, prompts), std::nullopt);
}

// Notes what a run could see, above all whether the marker existed at that moment. It records
// before it throws, so the values can be checked after a failed run too.
class CountingMaintenance : public StartupMaintenance
{
public:
    int runs = 0;
    bool markerSeen = false;
    QString marker;
    QString file;
    bool fail = false;
    void run(const QString &databaseFile) override
    {
        ++runs;
        file = databaseFile;
        markerSeen = QFile::exists(marker);
        if (fail)
            throw std::runtime_error("server down");
    }
};

TEST(StartupMaintenanceRun, RunsWithTheMarkerPresentAndRemovesIt)
{
    QTemporaryDir dir;
    CountingMaintenance m;
    m.marker = dir.filePath(QStringLiteral("maint.txt"));
    // The result is true when the run was attempted; the failure test below expects true as well,
    // so it says nothing about success.
    EXPECT_TRUE(runStartupMaintenance(&m, m.marker, QStringLiteral("/x/POSNORVANE.gdb")));
    EXPECT_EQ(m.runs, 1);
    EXPECT_TRUE(m.markerSeen);
    EXPECT_EQ(m.file, QStringLiteral("/x/POSNORVANE.gdb"));
    EXPECT_FALSE(QFile::exists(m.marker));
}

TEST(StartupMaintenanceRun, PresentMarkerSkipsAndStays)
{
    QTemporaryDir dir;
    CountingMaintenance m;
    m.marker = dir.filePath(QStringLiteral("maint.txt"));
    // An empty file is enough, since its mere presence means skip. It must survive the call
    // because this call did not create it.
    QFile f(m.marker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_FALSE(runStartupMaintenance(&m, m.marker, QStringLiteral("db")));
    EXPECT_EQ(m.runs, 0);
    EXPECT_TRUE(QFile::exists(m.marker));
}

TEST(StartupMaintenanceRun, FailureIsSwallowedAndMarkerRemoved)
{
    QTemporaryDir dir;
    CountingMaintenance m;
    m.fail = true;
    m.marker = dir.filePath(QStringLiteral("maint.txt"));
    EXPECT_TRUE(runStartupMaintenance(&m, m.marker, QStringLiteral("db")));
    EXPECT_EQ(m.runs, 1);
    EXPECT_FALSE(QFile::exists(m.marker));
}

} // namespace
