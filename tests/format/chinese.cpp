#include <iostream>
using namespace std;
// 这是一个中文注释：a=b+c，不要改动
int main(){
string s="你好,世界 a=b+c";   // 行尾注释，逗号,不动
    /* 多行注释
        第二行  x=y */
cout<<s<<"，全角逗号"<<endl;
char c='中'==0?'a':'b';
return 0;
}
