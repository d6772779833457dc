printf("a, b");
int x = 1; // note
s = "http://x";
s = "ab c
s = "abc
if（a，b）
f (x)
-5 1.25 12.5 .5 1.(
a≠b －1 ＝
std::cout<<0;
/* open
close */
x[i] = y[j] * 2;
{{ }} { brace
