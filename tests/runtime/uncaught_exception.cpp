/*
 * Throws a std::runtime_error with no handler, so std::terminate ends the program.
 */
#include <stdexcept>

int main()
{
    throw std::runtime_error("no input");
}
