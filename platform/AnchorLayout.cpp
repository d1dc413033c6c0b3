#include "AnchorLayout.h"

#include <QWidget>
#include <QWidgetItem>

AnchorLayout::AnchorLayout(QSize designSize, QWidget *parent)
    : QLayout(parent), designSize_(designSize)
{
    setContentsMargins(0, 0, 0, 0);
}

AnchorLayout::~AnchorLayout()
{
    for (const Entry &entry : std::as_const(entries_))
        delete entry.item;
}

void AnchorLayout::addWidget(QWidget *widget, const QRect &designGeometry, Qt::Edges anchors)
{
    addChildWidget(widget);
    entries_.append({new QWidgetItem(widget), designGeometry, anchors});
    QLayout::invalidate();
}

void AnchorLayout::addItem(QLayoutItem *item)
{
    entries_.append({item, item->geometry(), Qt::LeftEdge | Qt::TopEdge});
    QLayout::invalidate();
}

void AnchorLayout::invalidate()
{
    if (!placedAsShown())
        QLayout::invalidate();
}

bool AnchorLayout::placedAsShown() const
{
    if (placedShown_.size() != entries_.size())
        return false;
    for (qsizetype i = 0; i < entries_.size(); ++i)
        if (placedShown_.at(i) == entries_.at(i).item->isEmpty())
            return false;
    return true;
}

QSize AnchorLayout::sizeHint() const
{
    return designSize_;
}

QSize AnchorLayout::minimumSize() const
{
    return {0, 0};
}

namespace {

// One axis: the design start and length, the distances to both edges, and
// which edges hold.
std::pair<int, int> place(int start, int length, int designExtent, int extent, bool nearAnchored,
                          bool farAnchored)
{
    const int farDistance = designExtent - start - length;
    if (nearAnchored && farAnchored)
        return {start, qMax(0, extent - start - farDistance)};
    if (farAnchored)
        return {extent - farDistance - length, length};
    return {start, length};
}

} // namespace

void AnchorLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    placedShown_.clear();
    for (const Entry &entry : std::as_const(entries_)) {
        const auto [x, width] =
            place(entry.design.x(), entry.design.width(), designSize_.width(), rect.width(),
                  entry.anchors.testFlag(Qt::LeftEdge), entry.anchors.testFlag(Qt::RightEdge));
        const auto [y, height] =
            place(entry.design.y(), entry.design.height(), designSize_.height(), rect.height(),
                  entry.anchors.testFlag(Qt::TopEdge), entry.anchors.testFlag(Qt::BottomEdge));
        entry.item->setGeometry(QRect(rect.x() + x, rect.y() + y, width, height));
        placedShown_.append(!entry.item->isEmpty());
    }
}

QLayoutItem *AnchorLayout::itemAt(int index) const
{
    return index >= 0 && index < entries_.size() ? entries_.at(index).item : nullptr;
}

QLayoutItem *AnchorLayout::takeAt(int index)
{
    if (index < 0 || index >= entries_.size())
        return nullptr;
    QLayoutItem *item = entries_.takeAt(index).item;
    QLayout::invalidate();
    return item;
}

int AnchorLayout::count() const
{
    return static_cast<int>(entries_.size());
}
