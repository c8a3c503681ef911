/*
 * Paints two pictures with QPainter onto transparent pixmaps of the requested size. Positions are
 * mostly fractions of the width and height, so the drawings scale, while pen widths and a few
 * offsets are fixed pixels. Shapes are painted from back to front, so the order of the steps
 * decides what covers what.
 */
#include "Obrazky.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

#include <initializer_list>

namespace velorin {

namespace {

const QColor kModra(17, 69, 126);
const QColor kCervena(215, 20, 26);
const QColor kObrys(70, 60, 50);

QPixmap PrazdnyObrazek(const QSize& velikost)
{
    QPixmap obraz(velikost);
    // A new pixmap has undefined content, so it must be filled before anything is painted on it.
    obraz.fill(Qt::transparent);
    return obraz;
}

// A filled polygon whose corners are given as fractions of the width `w` and height `h`.
void Mnohouhelnik(QPainter& p, qreal w, qreal h, std::initializer_list<QPointF> rohy, const QColor& barva)
{
    QPolygonF mnohouhelnik;
    for (const QPointF& r : rohy)
        mnohouhelnik << QPointF(r.x() * w, r.y() * h);
    // The outline uses whatever pen the caller has set, and the brush stays changed afterwards.
    p.setBrush(barva);
    p.drawPolygon(mnohouhelnik);
}

} // namespace

QPixmap ObrazekUrny(const QSize& velikost)
{
    QPixmap obraz = PrazdnyObrazek(velikost);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = velikost.width(), h = velikost.height();

    // Shadow on the floor.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawEllipse(QRectF(w * 0.08, h * 0.88, w * 0.84, h * 0.08));

    // Box: front and lid.
    const QRectF predek(w * 0.12, h * 0.40, w * 0.76, h * 0.50);
    QLinearGradient drevo(predek.topLeft(), predek.bottomRight());
    drevo.setColorAt(0, QColor(250, 250, 245));
    drevo.setColorAt(1, QColor(215, 215, 205));
    p.setPen(QPen(kObrys, 2));
    p.setBrush(drevo);
    p.drawRect(predek);
    // Lid and right side, in fractions of the picture's size.
    Mnohouhelnik(p, w, h, {{0.12, 0.40}, {0.24, 0.30}, {0.96, 0.30}, {0.88, 0.40}}, QColor(235, 235, 228));
    // Shares its edges with the front: 0.12 + 0.76 = 0.88 across and 0.40 + 0.50 = 0.90 down. If
    // predek changes, the corners of both polygons must change with it.
    Mnohouhelnik(p, w, h, {{0.88, 0.40}, {0.96, 0.30}, {0.96, 0.80}, {0.88, 0.90}}, QColor(200, 200, 190));

    // Slot and the envelope in it.
    p.setBrush(kObrys);
    p.drawRect(QRectF(w * 0.40, h * 0.335, w * 0.30, h * 0.025));
    p.save();
    // Moves the origin to the middle of the slot's width, 0.40 + 0.30 / 2 = 0.55, so that the
    // envelope tilts about that point. Negative angles turn anticlockwise.
    p.translate(w * 0.55, h * 0.235);
    p.rotate(-8);
    const QRectF obalka(-w * 0.16, -h * 0.13, w * 0.32, h * 0.19);
    p.setBrush(QColor(255, 236, 170));
    p.setPen(QPen(kObrys, 1.5));
    p.drawRect(obalka);
    // The envelope spans -0.16 to 0.16 of the width, so x = 0 is its middle, where the two flap
    // lines meet.
    p.drawLine(obalka.topLeft(), QPointF(0, obalka.center().y()));
    p.drawLine(obalka.topRight(), QPointF(0, obalka.center().y()));
    p.restore();

    // Stripes on the front.
    const qreal pruh = predek.height() * 0.12;
    // For a picture 200 high the front starts at 80 and is 100 high, so blue runs from 120 to 132
    // and red from 132 to 144.
    const qreal y = predek.top() + predek.height() * 0.40;
    p.setPen(Qt::NoPen);
    p.setBrush(kModra);
    // Inset by one pixel on each side, the inner half of the 2-pixel outline, which would
    // otherwise be painted over.
    p.drawRect(QRectF(predek.left() + 1, y, predek.width() - 2, pruh));
    p.setBrush(kCervena);
    p.drawRect(QRectF(predek.left() + 1, y + pruh, predek.width() - 2, pruh));
    return obraz;
}

QPixmap ObrazekZapisu(const QSize& velikost)
{
    QPixmap obraz = PrazdnyObrazek(velikost);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal w = velikost.width(), h = velikost.height();

    // Sheet with a shadow.
    const QRectF list(w * 0.10, h * 0.04, w * 0.72, h * 0.90);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    p.drawRect(list.translated(6, 6));
    p.setPen(QPen(kObrys, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(list);

    QFont pismo(QStringLiteral("Arial"));
    pismo.setBold(true);
    pismo.setPixelSize(int(h * 0.05));
    p.setFont(pismo);
    p.setPen(kModra);
    p.drawText(QRectF(list.left(), list.top() + h * 0.03, list.width(), h * 0.07), Qt::AlignCenter,
               QStringLiteral("ZÁPIS"));
    pismo.setPixelSize(int(h * 0.035));
    // The painter keeps its own copy of the font, so the new size counts only once it is set
    // again.
    p.setFont(pismo);
    p.setPen(kCervena);
    p.drawText(QRectF(list.left(), list.top() + h * 0.10, list.width(), h * 0.05), Qt::AlignCenter,
               QStringLiteral("T/5"));

    // Lines of text with dotted places for the figures.
    for (int i = 0; i < 12; ++i) {
        const qreal y = list.top() + h * (0.22 + i * 0.055);
        // Every third line is shorter, like the end of a paragraph. Even the long ones end near
        // 0.61 of the width (0.16 + 0.62 * 0.72), clear of the dotted places that start at 0.64.
        const qreal delka = list.width() * (i % 3 == 2 ? 0.45 : 0.62);
        p.setPen(QPen(QColor(120, 120, 120), 2));
        p.drawLine(QPointF(list.left() + w * 0.06, y), QPointF(list.left() + w * 0.06 + delka, y));
        p.setPen(QPen(kModra, 2, Qt::DotLine));
        p.drawLine(QPointF(list.right() - w * 0.18, y), QPointF(list.right() - w * 0.06, y));
    }

    // Pen across the corner.
    p.save();
    // Moves the origin onto the pen, so the fractions below are offsets from that point and may be
    // negative. The body ends at 0.10 of the height, where the tip polygon begins.
    p.translate(w * 0.78, h * 0.78);
    p.rotate(-40);
    p.setPen(QPen(kObrys, 1.5));
    p.setBrush(kModra);
    p.drawRoundedRect(QRectF(-w * 0.03, -h * 0.20, w * 0.06, h * 0.30), 4, 4);
    Mnohouhelnik(p, w, h, {{-0.03, 0.10}, {0.03, 0.10}, {0, 0.17}}, QColor(230, 200, 120));
    p.restore();
    return obraz;
}

} // namespace velorin
