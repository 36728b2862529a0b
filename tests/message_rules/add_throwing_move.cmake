# Writes core/message.h (IN) to OUT with one more alternative, first in the
# list, whose move constructor may throw.
file(READ ${IN} header)
set(list_start "using MessageVariant = std::variant<")
string(FIND "${header}" "${list_start}" at)
if(at LESS 0)
  message(FATAL_ERROR "${IN} no longer has \"${list_start}\": update ${CMAKE_CURRENT_LIST_FILE}")
endif()
string(REPLACE "${list_start}" "namespace msg {
struct ThrowingMove {
    ThrowingMove() = default;
    ThrowingMove(const ThrowingMove&) = default;
    ThrowingMove(ThrowingMove&&) {}  // not noexcept
    ThrowingMove& operator=(const ThrowingMove&) = default;
    friend bool operator==(const ThrowingMove&, const ThrowingMove&) = default;
};
}  // namespace msg
${list_start}msg::ThrowingMove, " header "${header}")
file(WRITE ${OUT} "${header}")
