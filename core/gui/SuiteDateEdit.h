#pragma once

#include <QDateEdit>

class QAbstractButton;

namespace qen {

// A date edit that takes a date typed the way it reads: "2015-3-1" as well as "201531". Focused by
// a click or Tab it selects the whole date, and typed digits fill year, month and day in order; a
// part that is full moves on by itself, so the separator typed right after it is not taken as a
// second move. A typed date takes effect as soon as it is a real one. One that is not (2023-2-30,
// a year of fewer than four digits) is never bent into a real one: it stays as typed, the edit
// keeps its last real date, and the form refuses it on OK (refuseImpossibleDates).
class SuiteDateEdit final : public QDateEdit
{
    Q_OBJECT
public:
    explicit SuiteDateEdit(const QDate &date, QWidget *parent = nullptr);

    // True while the text shows a typed date that is no real date of the edit's range.
    bool holdsImpossibleDate() const;
    // The caption of the label beside the edit, without its colon: how a message names the field.
    // A field whose label says something else ("到") carries its caption as its accessible name.
    QString fieldCaption() const;

    // A form's OK: the first date edit of form that holds an impossible date gets the message
    // "<caption>不是正确的日期，请重新输入", its page shown and the focus, and ok (when given) is
    // disabled as after any failed check. True when one was refused.
    static bool refuseImpossibleDates(QWidget *form, QAbstractButton *ok = nullptr);
    // A listing without an OK: the first of dates that holds an impossible date gets the same
    // message and the focus. True when one was refused; the caller then lists nothing.
    static bool refuseImpossible(const QList<QDateEdit *> &dates);

signals:
    // Every key typed into the date, a real date or not: a form counts it as a change.
    void typed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

private:
    enum Part { Year, Month, Day };
    void startTyping(int part);
    void typeDigit(QChar digit);
    void typeSeparator();
    void eraseDigit();
    void moveOn();
    void showTyped();
    void stopTyping();
    QDate realDate(const QString &year, const QString &month, const QString &day) const;
    void showTextQuietly(const QString &text);
    QString refusal() const;

    QString m_parts[3];
    int m_part = Year;
    bool m_typing = false;
    bool m_fresh = true;        // the next digit replaces the part instead of adding to it
    bool m_movedOn = false;     // the part just filled up and moved on by itself
    bool m_selectOnRelease = false;
    bool m_settingDate = false;
};

} // namespace qen
