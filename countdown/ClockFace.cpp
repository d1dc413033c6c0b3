#include "ClockFace.h"

#include "ClockFaceAccessible.h"

#include <QAccessible>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

namespace {
constexpr double kDegreesPerRadian = 57.2958;

QRectF boundsAround(QSize size, QPoint centre)
{
    return {centre.x() - size.width() / 2.0, centre.y() - size.height() / 2.0,
            static_cast<qreal>(size.width()), static_cast<qreal>(size.height())};
}
} // namespace

ClockFace::ClockFace(QWidget *parent) : QWidget(parent)
{
    ClockFaceAccessible::installFactory();
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    image_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    image_.fill(Qt::transparent);
}

void ClockFace::clear()
{
    image_.fill(Qt::transparent);
    repaint();
}

void ClockFace::drawEllipse(QSize size, QPoint centre, const QColor &fill, const QColor &outline,
                            qreal outlineWidth, int outlineOpacity)
{
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(fill);
    painter.setPen(Qt::NoPen);
    const QRectF bounds = boundsAround(size, centre);
    painter.drawEllipse(bounds);
    if (outlineWidth > 0 && outlineOpacity > 0) {
        QColor pen = outline;
        pen.setAlphaF(qBound(0, outlineOpacity, 100) / 100.0);
        painter.setPen(QPen(pen, outlineWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(bounds);
    }
    update();
}

void ClockFace::drawSector(QSize size, QPoint centre, const QColor &fill, double startAngle,
                           double sweep)
{
    // Qt counts degrees counter-clockwise; the face counts radians clockwise.
    const QRectF bounds = boundsAround(size, centre);
    QPainterPath sector(bounds.center());
    sector.arcTo(bounds, -startAngle * kDegreesPerRadian, -sweep * kDegreesPerRadian);
    sector.closeSubpath();

    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(sector, fill);
    update();
}

void ClockFace::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
}

QImage ClockFace::image() const
{
    return image_.copy(rect());
}

void ClockFace::resizeEvent(QResizeEvent *event)
{
    // The drawing never shrinks, so what a smaller face hides comes back when it
    // grows again; new area starts blank.
    const QSize needed = image_.size().expandedTo(event->size());
    if (needed != image_.size()) {
        QImage grown(needed, QImage::Format_ARGB32_Premultiplied);
        grown.fill(Qt::transparent);
        QPainter painter(&grown);
        painter.drawImage(0, 0, image_);
        painter.end();
        image_ = grown;
    }
    QWidget::resizeEvent(event);
}

void ClockFace::setSecondsLeft(std::optional<qint64> secondsLeft, qint64 length)
{
    if (secondsLeft == secondsLeft_ && length == length_)
        return;
    secondsLeft_ = secondsLeft;
    length_ = length;
    QAccessibleValueChangeEvent event(this, secondsLeft ? QVariant(*secondsLeft) : QVariant(0));
    QAccessible::updateAccessibility(&event);
}
