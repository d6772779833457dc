/*
 * Fills several kinds of local variable, sums three squares through square, prints one line and
 * ends with status 3.
 */
#include <iostream>
#include <map>
#include <string>
#include <vector>

int square(int n)
{
    int result = n * n;
    return result;
}

int main()
{
    int total = 0;

    int numbers[150];
    for (int i = 0; i < 150; ++i)
        numbers[i] = i;
    std::vector<int> scores = {90, 85, 77};
    std::string greeting = "你好，世界";
    std::map<std::string, int> ages = {{"小明", 18}};
    for (int i = 0; i < 3; ++i)
        total += square(scores[i]);
    // 8100 + 7225 + 5929 gives 21254; 149 and the map size 1 have no space between them and print
    // as 1491.
    std::cout << greeting << " " << total << " " << numbers[149] << ages.size() << std::endl;
    return 3;
}
