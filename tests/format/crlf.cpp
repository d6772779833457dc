#include <iostream>
int main(){
int a=1;
    if(a>0){
std::cout<<"CR LF 行"<<std::endl;
}
return 0;
}
