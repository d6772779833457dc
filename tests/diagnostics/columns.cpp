// Puts a tab and Chinese text ahead of a second declaration on one line.
int main()
{
	const char *s = "中文"; int x = "a";
	return x }
