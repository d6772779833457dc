#include <cstdio>
// GBK 编码的文件：“乗”“倉”“亇”的第二个字节是 \ { }，整理时不能当作代码
int main(){
const char*s="乗";int n=1;
    if(s[0]){
printf("%s：倉亇\n",s);
}
char c='A';// 僜
return 0;
}
