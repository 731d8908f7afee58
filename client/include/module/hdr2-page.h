#pragma once

#include "framework/abstract-widget.h"

// Base of the tabs of the HDR 2 page. A tab shows part of the page's kept
// record through a pointer the page gives it, writes each edit there and
// then emits valueChanged(), upon which the page sends the whole record.
// Its updateStatus() shows the record in its controls and sends nothing.
class Hdr2Page : public AbstractWidget {
    Q_OBJECT

public:
    explicit Hdr2Page(QWidget* pParent);

signals:
    void valueChanged();
};
