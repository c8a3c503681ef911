/*
 * Makes the labels, entry fields, fonts and colours of the entry pages and checks typed times and
 * numbers. Popisek and Pole create widgets under a given parent, which owns them; TextovePole and
 * TRadek::Text build on these two. TRadek sets one line from left to right: each call places its
 * item at m_x and moves m_x on, so the order of calls is the order on screen. UpravCas and CisloDo
 * touch no widget and accept empty text.
 */
#include "R_vstup_pomoc.h"

#include <QRadioButton>
#include <QRegularExpression>

namespace velorin::vstup {

namespace {

constexpr int kMezera = 6;
constexpr int kVyskaPole = 21;

} // namespace

QFont PismoPopisku(int pixelu, bool tucne)
{
    QFont pismo(QStringLiteral("Arial"));
    pismo.setPixelSize(pixelu);
    pismo.setBold(tucne);
    return pismo;
}

QFont PismoCisel(int bodu, bool tucne)
{
    QFont pismo(QStringLiteral("Courier New"));
    pismo.setPointSize(bodu);
    pismo.setBold(tucne);
    return pismo;
}

QLabel* Popisek(QWidget* rodic, const QString& text, int x, int y, bool tucne)
{
    auto* l = new QLabel(text, rodic);
    l->setFont(PismoPopisku(13, tucne));
    l->move(x, y);
    // Fitted after the font is set, since callers place the next item by this width.
    l->adjustSize();
    return l;
}

TSEdit* Pole(QWidget* rodic, const char* jmeno, TValueType typ, int maxDelka, TAlignment zarovnani)
{
    auto* e = new TSEdit(rodic);
    e->setObjectName(QString::fromLatin1(jmeno));
    e->SetValueType(typ);
    e->SetAlignment(zarovnani);
    if (maxDelka > 0)
        e->setMaxLength(maxDelka);
    if (typ == vtNumber)
        e->setFont(PismoCisel(10, true));
    return e;
}

TSEdit* TextovePole(QWidget* rodic, const char* jmeno, TValueType typ, int maxDelka)
{
    TSEdit* e = Pole(rodic, jmeno, typ, maxDelka, taLeftJustify);
    e->setFrame(false);
    return e;
}

void NastavPozadi(QWidget* w, const QColor& barva)
{
    QPalette p = w->palette();
    // Entry fields paint their background with Base, labels with Window; setting both serves
    // either kind.
    p.setColor(QPalette::Base, barva);
    p.setColor(QPalette::Window, barva);
    w->setPalette(p);
}

void NastavBarvuTextu(QWidget* w, const QColor& barva)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Text, barva);
    p.setColor(QPalette::WindowText, barva);
    w->setPalette(p);
}

QLabel* TRadek::Text(const QString& text, bool tucne)
{
    QLabel* l = Popisek(m_strana, text, m_x, m_y + 3, tucne);
    m_x += l->width() + kMezera;
    return l;
}

void TRadek::Pole(QWidget* pole, int sirka)
{
    pole->setGeometry(m_x, m_y, sirka, kVyskaPole);
    m_x += sirka + kMezera;
}

QWidget* TRadek::Volba(const char* jmeno, QRadioButton*& prvni, const char* jmenoPrvni, const QString& textPrvni,
                       QRadioButton*& druhy, const char* jmenoDruhy, const QString& textDruhy)
{
    // Radio buttons exclude each other within one parent, so each pair gets its own container and
    // does not clear another pair.
    auto* skupina = new QWidget(m_strana);
    skupina->setObjectName(QString::fromLatin1(jmeno));
    int x = 0;
    for (auto [tlacitko, jmenoTlacitka, text] :
         {std::tuple{&prvni, jmenoPrvni, textPrvni}, std::tuple{&druhy, jmenoDruhy, textDruhy}}) {
        *tlacitko = new QRadioButton(text, skupina);
        (*tlacitko)->setObjectName(QString::fromLatin1(jmenoTlacitka));
        (*tlacitko)->setFont(PismoPopisku());
        (*tlacitko)->adjustSize();
        (*tlacitko)->move(x, (kVyskaPole - (*tlacitko)->height()) / 2);
        x += (*tlacitko)->width() + kMezera;
    }
    skupina->setGeometry(m_x, m_y, x, kVyskaPole);
    // x already includes the gap after the second button.
    m_x += x;
    return skupina;
}

// Trims the text only when it is accepted; on false it stays as typed. "24:00" and "7:5" are
// refused.
bool UpravCas(QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        text = t;
        return true;
    }
    static const QRegularExpression cas(QStringLiteral("^([0-9]{1,2}):([0-9]{2})$"));
    const QRegularExpressionMatch m = cas.match(t);
    if (!m.hasMatch())
        return false;
    const int hodina = m.captured(1).toInt(), minuta = m.captured(2).toInt();
    if (hodina > 23 || minuta > 59)
        return false;
    text = t; // "7:00" stands as typed, as the commission writes it on paper
    return true;
}

bool CisloDo(const QString& text, int nejvic)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    bool cislo = false;
    const int hodnota = t.toInt(&cislo);
    // toInt would accept "+5" and "-0", so signs are refused separately. A number too large for
    // int fails the conversion and is refused too.
    return cislo && !t.startsWith(u'+') && !t.startsWith(u'-') && hodnota >= 0 && hodnota <= nejvic;
}

} // namespace velorin::vstup
