#pragma once

#include "shared/result/response_result.h"

#include <exception>
#include <type_traits>
#include <utility>

// Runs a data-access call and turns its outcome into a result: a failure gives its own text (a
// broken business rule's is its message word for word). The call returns either the value or a
// ResponseResult<T> of its own (for failures it reports without throwing).
template <typename T, typename Call>
ResponseResult<T> guardedCall(Call&& call)
{
    try {
        if constexpr (std::is_same_v<std::invoke_result_t<Call>, ResponseResult<T>>) {
            return std::forward<Call>(call)();
        } else {
            return ResponseResult<T>::success(std::forward<Call>(call)());
        }
    } catch (const std::exception& error) {
        return ResponseResult<T>::failure(QString::fromUtf8(error.what()));
    }
}
