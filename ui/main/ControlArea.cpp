#include "ui/main/ControlArea.h"

ControlArea::ControlArea(QWidget *content, QSize controlsSize, QWidget *parent)
    : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    // Above the controls' size the content grows with the window, so that the
    // controls placed past it come into view.
    content->setMinimumSize(controlsSize);
    setWidgetResizable(true);
    setWidget(content);
}

void ControlArea::focusOnlyWhenInside(QWidget *widget) {
    outliers_.push_back(widget);
    updateFocus();
}

void ControlArea::resizeEvent(QResizeEvent *event) {
    QScrollArea::resizeEvent(event); // resizes the content
    updateFocus();
}

void ControlArea::updateFocus() {
    const QRect inside = widget()->rect();
    for (QWidget *w : outliers_) {
        const bool shown = inside.contains(QRect(w->mapTo(widget(), QPoint(0, 0)), w->size()));
        w->setFocusPolicy(shown ? Qt::StrongFocus : Qt::NoFocus);
        if (!shown && w->hasFocus()) w->clearFocus();
    }
}
