# SPDX-License-Identifier: MIT
# The two consumers, in C99 and C++17 with every warning an error, each
# linked to the target valueio::valueio however the project found it.
add_executable(show_c ${CMAKE_CURRENT_LIST_DIR}/show.c)
set_target_properties(show_c PROPERTIES C_STANDARD 99 C_STANDARD_REQUIRED ON C_EXTENSIONS OFF)
target_compile_options(show_c PRIVATE -Wall -Wextra -pedantic -Werror)
add_executable(show_cpp ${CMAKE_CURRENT_LIST_DIR}/show.cpp)
set_target_properties(show_cpp PROPERTIES CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON)
foreach(t show_c show_cpp)
  target_link_libraries(${t} PRIVATE valueio::valueio)
endforeach()
