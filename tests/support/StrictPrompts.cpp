/*
 * Replaces the program's prompts with a script for the lifetime of the object. The Expect methods
 * append steps and return *this for chaining. Each prompt override takes the front step through
 * Next, which fails the test and throws when no step is left or the front one is another kind. The
 * override then checks the question against the step and returns the scripted answer. The
 * destructor restores the prompts that were active before and reports each step never used. Every
 * question goes into m_asked and every message time-out into m_timeouts.
 */
#include "StrictPrompts.h"

#include "base/clsEVxException.h"

#include <gtest/gtest.h>

// The active prompts are captured before this object is installed, so nested instances restore in
// order.
TStrictPrompts::TStrictPrompts() : m_previous(&Prompts())
{
    SetPrompts(this);
}

TStrictPrompts::~TStrictPrompts()
{
    // Restores the previous prompts first, then reports each unused step as a failure.
    SetPrompts(m_previous);
    for (const Step &s : m_script)
        ADD_FAILURE() << "Expected question never asked: " << s.text.toStdString();
}

TStrictPrompts &TStrictPrompts::ExpectMessage(const QString &fragment, int result)
{
    // Matches by fragment only; the dialog type is not checked.
    m_script.push_back({Step::Message, fragment, false, std::nullopt, result, std::nullopt});
    return *this;
}

TStrictPrompts &TStrictPrompts::ExpectExactMessage(TMsgDlgType type, const QString &text, int result)
{
    // Needs the whole text, and the dialog type as well.
    m_script.push_back({Step::Message, text, true, type, result, std::nullopt});
    return *this;
}

TStrictPrompts &TStrictPrompts::ExpectInput(const QString &promptFragment, std::optional<QString> answer)
{
    // For text steps the result is unused; the answer decides the outcome.
    m_script.push_back({Step::Input, promptFragment, false, std::nullopt, mrOk, std::move(answer)});
    return *this;
}

TStrictPrompts &TStrictPrompts::ExpectConnectionDialog(const QString &initial, std::optional<QString> answer)
{
    // An empty initial string accepts any initial value; a non-empty one must match exactly.
    m_script.push_back({Step::Connection, initial, !initial.isEmpty(), std::nullopt, mrOk, std::move(answer)});
    return *this;
}

TStrictPrompts::Step TStrictPrompts::Next(Step::Kind kind, const QString &asked)
{
    m_asked.append(asked);
    // A step of the wrong kind is not popped, so the destructor reports it as well. The throw
    // stops the code under test at the unexpected prompt.
    if (m_script.empty() || m_script.front().kind != kind) {
        ADD_FAILURE() << "Unexpected question: " << asked.toStdString();
        throw EVxException(QStringLiteral("Unexpected question in test: ") + asked, QStringLiteral("TStrictPrompts"));
    }
    Step step = m_script.front();
    m_script.pop_front();
    return step;
}

int TStrictPrompts::MessageDialog(const QString &text, TMsgDlgType type, const TMsgDlgButtons &, int timeoutSeconds)
{
    const Step step = Next(Step::Message, text);
    // Time-outs are recorded for every message, whether or not it matches.
    m_timeouts.append(timeoutSeconds);
    if (step.exact) {
        EXPECT_EQ(text.toStdString(), step.text.toStdString());
        if (step.type) {
            EXPECT_EQ(int(type), int(*step.type));
        }
    } else {
        // EXPECT only records a failure, so the scripted result is still returned.
        EXPECT_TRUE(text.contains(step.text)) << "asked: " << text.toStdString() << "\nexpected to contain: " << step.text.toStdString();
    }
    return step.result;
}

bool TStrictPrompts::InputText(const QString &, const QString &prompt, QString &value)
{
    const Step step = Next(Step::Input, prompt);
    EXPECT_TRUE(prompt.contains(step.text)) << prompt.toStdString();
    // No answer acts as a cancel; an answer that is blank after trimming also gives false, with
    // value left empty.
    if (!step.answer)
        return false;
    value = step.answer->trimmed();
    return !value.isEmpty();
}

std::optional<QString> TStrictPrompts::EditConnectionString(const QString &initial)
{
    const Step step = Next(Step::Connection, QStringLiteral("connection dialog: ") + initial);
    if (step.exact) {
        EXPECT_EQ(initial.toStdString(), step.text.toStdString());
    }
    return step.answer;
}

TStrictPrompts &TStrictPrompts::ExpectPassword(const QString &promptFragment, std::optional<QString> answer,
                                               std::function<void()> meanwhile)
{
    // The two empty braces skip the odometer and the till callback, so meanwhile lands in
    // whileOpen, which runs while the prompt is up.
    m_script.push_back({Step::Password, promptFragment, false, std::nullopt, mrOk, std::move(answer), {}, {}, std::move(meanwhile)});
    return *this;
}

TStrictPrompts &TStrictPrompts::ExpectNumPadText(const QString &promptFragment, std::optional<QString> answer)
{
    m_script.push_back({Step::NumPadText, promptFragment, false, std::nullopt, mrOk, std::move(answer)});
    return *this;
}

TStrictPrompts &TStrictPrompts::ExpectNewPassword(std::optional<QString> answer)
{
    m_script.push_back({Step::NewPassword, QString(), false, std::nullopt, mrOk, std::move(answer)});
    return *this;
}

TStrictPrompts &TStrictPrompts::ExpectOdometer(const QString &empNum, std::optional<TOdometerEntry> answer)
{
    // Set as exact; OdometerAndFloat compares the employee number in full.
    m_script.push_back({Step::Odometer, empNum, true, std::nullopt, mrOk, std::nullopt, answer});
    return *this;
}

TStrictPrompts &TStrictPrompts::ExpectEmployeePick(std::optional<QString> answer)
{
    m_script.push_back({Step::EmployeePick, QString(), false, std::nullopt, mrOk, std::move(answer)});
    return *this;
}

TStrictPrompts &TStrictPrompts::ExpectTillList(std::function<int()> meanwhile)
{
    // meanwhile fills the int-returning callback whose value SelectTill returns.
    m_script.push_back({Step::TillList, QString(), false, std::nullopt, mrOk, std::nullopt, std::nullopt, std::move(meanwhile)});
    return *this;
}

std::optional<QString> TStrictPrompts::TextAnswer(Step::Kind kind, const QString &asked)
{
    const Step step = Next(kind, asked);
    EXPECT_TRUE(asked.contains(step.text)) << "asked: " << asked.toStdString() << "\nexpected to contain: " << step.text.toStdString();
    // whileOpen runs after the check and before the answer is returned, letting a test act while
    // the prompt is shown.
    if (step.whileOpen)
        step.whileOpen();
    return step.answer;
}

std::optional<QString> TStrictPrompts::Password(const QString &prompt)
{
    // The prefix makes the entry in m_asked and in failure messages name the kind of prompt; the
    // fragment is searched in the prefixed text.
    return TextAnswer(Step::Password, QStringLiteral("password: ") + prompt);
}

std::optional<QString> TStrictPrompts::NumPadText(const QString &prompt, const QString &, bool)
{
    return TextAnswer(Step::NumPadText, QStringLiteral("number pad: ") + prompt);
}

std::optional<QString> TStrictPrompts::ConfirmNewPassword()
{
    // Its step holds an empty fragment, which every question contains.
    return TextAnswer(Step::NewPassword, QStringLiteral("new password"));
}

std::optional<TOdometerEntry> TStrictPrompts::OdometerAndFloat(TAdoConnection *, const QString &empNum)
{
    const Step step = Next(Step::Odometer, QStringLiteral("odometer and float of ") + empNum);
    // Always compares in full, whatever the step's exact flag says.
    EXPECT_EQ(empNum.toStdString(), step.text.toStdString());
    return step.odometer;
}

std::optional<QString> TStrictPrompts::PickEmployee(TAdoConnection *)
{
    return TextAnswer(Step::EmployeePick, QStringLiteral("employee pick list"));
}

int TStrictPrompts::SelectTill(TAdoConnection *)
{
    const Step step = Next(Step::TillList, QStringLiteral("till list"));
    // Without a callback the till list is cancelled.
    return step.meanwhile ? step.meanwhile() : mrCancel;
}
