#include "shared/bloc/bloc_base.h"

#include <QCoroTask>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcBloc, "tillora.bloc")

namespace {

BlocObserver defaultObserver;
BlocObserver* currentObserver = &defaultObserver;

} // namespace

BlocBase::BlocBase(QObject* parent)
    : QObject(parent)
{
}

BlocBase::~BlocBase() { close(); }

BlocObserver& BlocBase::observer() { return *currentObserver; }

void BlocBase::setObserver(BlocObserver* observer)
{
    currentObserver = observer != nullptr ? observer : &defaultObserver;
}

void BlocBase::close()
{
    if (_closed) {
        return;
    }
    _closed = true;
    observer().onClose(*this);
}

void BlocBase::run(QCoro::Task<void>&& handler)
{
    ++_runningHandlers;
    // The supervising task is not kept: a QCoro task frees its frame when it finishes.
    _supervise(std::move(handler), this);
}

QCoro::Task<void> BlocBase::_supervise(QCoro::Task<void> handler, BlocBase* bloc)
{
    QPointer<BlocBase> guard(bloc);
    try {
        co_await handler;
    } catch (const _Destroyed&) {
        // The handler stopped at a wait that outlived its state machine.
    } catch (const std::exception& error) {
        // Handlers turn expected failures into states; anything reaching here is a fault.
        qCWarning(lcBloc) << "A state machine handler failed:" << error.what();
        if (guard) {
            observer().onError(*guard, error);
        }
    }
    if (guard) {
        guard->_handlerFinished();
    }
}

void BlocBase::_throwIfDestroyed(const QPointer<BlocBase>& bloc)
{
    if (bloc.isNull()) {
        throw _Destroyed{};
    }
}

void BlocBase::_handlerFinished()
{
    if (--_runningHandlers == 0) {
        emit idle();
    }
}
