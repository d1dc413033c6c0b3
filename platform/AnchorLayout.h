#pragma once

#include <QLayout>
#include <QList>
#include <QRect>

// Places widgets at fixed design positions and keeps each one's distance to the
// edges it is anchored to when the container is resized; a widget anchored to
// opposite edges stretches, one anchored to neither keeps its design position.
class AnchorLayout : public QLayout
{
public:
    // `designSize` is the container's size that the design positions refer to.
    explicit AnchorLayout(QSize designSize, QWidget *parent = nullptr);
    ~AnchorLayout() override;

    void addWidget(QWidget *widget, const QRect &designGeometry, Qt::Edges anchors);

    void addItem(QLayoutItem *item) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    // Placement depends on the container's size alone, never on the widgets'
    // size hints: a child whose hint changes (a label given new text) needs no
    // layout pass. Adding a widget or showing a hidden one still needs one.
    void invalidate() override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;

private:
    struct Entry
    {
        QLayoutItem *item;
        QRect design;
        Qt::Edges anchors;
    };
    bool placedAsShown() const;

    QSize designSize_;
    QList<Entry> entries_;
    // Which entries were shown (not empty) when last placed; hidden widgets
    // are skipped.
    QList<bool> placedShown_;
};
