/*
 * A greeting on cout and a return are the whole body.
 */
#include <iostream>
using namespace std;

main()
{
    cout << "hi";
    return 0;
}
