/*
 * Places Chinese text before other tokens, so byte and character columns differ.
 */
#include <cstdio>

int main()
{
	printf("你好,世界\n")
	const char *s = "中文"; int x = s;
	return x;
}
