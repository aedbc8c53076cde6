/*
 * Builds one input control per field description and keeps them in field order, so index i of the
 * control list matches index i of the fields. The constructor places each control with a wrapping
 * caption on its page; values, setValues and clear then switch on each field's kind to read, fill
 * or reset the matching widget type, relying on makeControl having created that type. The field
 * list is held by reference, so it must outlive this object.
 */
#include "FieldControls.h"
#include "gui/FormBehaviour.h"

#include "data/DateText.h"
#include "gui/FormConventions.h"
#include "gui/InputLimits.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <stdexcept>

namespace qen {
namespace {
// Takes the smaller of the field's own limit and the column length, treating 0 as no bound: limit
// 50 with column 40 gives 40, limit 0 with column 40 gives 40, limit 50 with column 0 gives 50,
// and both 0 gives 0, which for an Edit leaves the maximum length unset.
int capOf(const FieldSpec &f, int columnLength)
{
    if (f.limit > 0 && columnLength > 0)
        return qMin(f.limit, columnLength);
    return f.limit > 0 ? f.limit : columnLength;
}

QWidget *makeControl(const FieldSpec &f, int cap)
{
    switch (f.kind) {
    case FieldKind::Edit: {
        auto *e = new QLineEdit;
        if (cap > 0)
            e->setMaxLength(cap);
        return e;
    }
    case FieldKind::Memo: {
        auto *m = new QPlainTextEdit;
        m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m->setFixedHeight(54);
        limitMemo(m, cap);
        return m;
    }
    case FieldKind::Choice: {
        auto *c = new QComboBox;
        // The items come from the choices text split at each "|" in order, so "a|b" gives two
        // items, and the first added item becomes the current one.
        c->addItems(QString::fromUtf8(f.choices).split(QLatin1Char('|')));
        return c;
    }
    case FieldKind::Date: {
        return qen::makeDateEdit(nullptr, nullptr);
    }
    }
    return nullptr;
}
} // namespace

FieldControls::FieldControls(const std::vector<FieldSpec> &fields, const QList<QWidget *> &pages,
                             Connection &connection, const QString &table)
    : m_fields(fields)
{
    for (const FieldSpec &f : fields) {
        QWidget *page = pages.at(f.page);
        auto *form = qobject_cast<QFormLayout *>(page->layout());
        // A page with no form layout gets one here; later fields on the same page add their rows
        // below the earlier ones.
        if (!form)
            form = new QFormLayout(page);
        QWidget *control = makeControl(f, capOf(f, columnLength(connection, table, QString::fromLatin1(f.column))));
        control->setObjectName(QLatin1String(f.control));
        auto *caption = new QLabel(QString::fromUtf8(f.caption));
        caption->setWordWrap(true);
        caption->setFixedWidth(220);
        form->addRow(caption, control);
        m_controls << control;
    }
}

QWidget *FieldControls::control(const QString &column) const
{
    // Case-insensitive linear search: the first field whose column matches wins, and an unknown
    // column gives nullptr.
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (column.compare(QLatin1String(m_fields[i].column), Qt::CaseInsensitive) == 0)
            return m_controls.at(int(i));
    return nullptr;
}

QList<QWidget *> FieldControls::controls() const
{
    return m_controls;
}

FieldValues FieldControls::values() const
{
    FieldValues values;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        QWidget *w = m_controls.at(int(i));
        QString text;
        switch (m_fields[i].kind) {
        case FieldKind::Edit: text = static_cast<QLineEdit *>(w)->text(); break;
        case FieldKind::Memo: text = static_cast<QPlainTextEdit *>(w)->toPlainText(); break;
        case FieldKind::Choice: text = static_cast<QComboBox *>(w)->currentText(); break;
        case FieldKind::Date: text = DateText::format(static_cast<QDateEdit *>(w)->date()); break;
        }
        // QHash::insert replaces an existing key, so a column listed twice keeps the later
        // control's text.
        values.insert(QString::fromLatin1(m_fields[i].column), text);
    }
    return values;
}

void FieldControls::setValues(const FieldValues &values)
{
    // Dates first, so that a stored text that is no date changes nothing.
    QList<QDate> dates;
    for (const FieldSpec &f : m_fields) {
        if (f.kind != FieldKind::Date)
            continue;
        const QString text = values.value(QString::fromLatin1(f.column));
        const QDate date = DateText::parse(text);
        if (!date.isValid())
            throw std::runtime_error(QStringLiteral("\"%1\" 不是有效的日期").arg(text).toStdString());
        dates << date;
    }
    // Both loops walk m_fields in the same order, so takeFirst hands the k-th date field the k-th
    // parsed date.
    for (size_t i = 0; i < m_fields.size(); ++i) {
        QWidget *w = m_controls.at(int(i));
        const QString text = values.value(QString::fromLatin1(m_fields[i].column));
        switch (m_fields[i].kind) {
        case FieldKind::Edit: static_cast<QLineEdit *>(w)->setText(text); break;
        case FieldKind::Memo: static_cast<QPlainTextEdit *>(w)->setPlainText(text); break;
        case FieldKind::Choice: SelectComboItem(static_cast<QComboBox *>(w), text); break;
        case FieldKind::Date: static_cast<QDateEdit *>(w)->setDate(dates.takeFirst()); break;
        }
    }
}

void FieldControls::clear()
{
    for (size_t i = 0; i < m_fields.size(); ++i) {
        QWidget *w = m_controls.at(int(i));
        switch (m_fields[i].kind) {
        case FieldKind::Edit: static_cast<QLineEdit *>(w)->clear(); break;
        case FieldKind::Memo: static_cast<QPlainTextEdit *>(w)->clear(); break;
        case FieldKind::Choice: static_cast<QComboBox *>(w)->setCurrentIndex(0); break;
        case FieldKind::Date: static_cast<QDateEdit *>(w)->setDate(QDate::currentDate()); break;
        }
    }
}

} // namespace qen
