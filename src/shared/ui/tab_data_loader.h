#pragma once

#include <QWidget>

#include <functional>

// Shows `child` unchanged and runs `onLoad` once, after the first frame in which the loader is on
// screen, provided it is still on screen then. A screen left or destroyed before that does not
// load; one hidden and shown again before loading tries again after its next frame.
class TabDataLoader final : public QWidget {
    Q_OBJECT

public:
    TabDataLoader(std::function<void()> onLoad, QWidget* child, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void _loadIfStillShown();

    std::function<void()> _onLoad;
    bool _loaded = false;
    bool _loadPending = false;
};
