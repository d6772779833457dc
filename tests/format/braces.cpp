/*
 * Compares the two fields of a Point; with 1 and 2 it prints their sum, 3.
 */
#include <iostream>
using namespace std;
struct Point{
int x,y;
};
int add(int a,int b){
return a+b;
}
int main()
{
Point p={1,2};
    if(p.x<p.y)
        {
    cout<<add(p.x,p.y)<<endl;
        }
  else{
cout<<"no"<<endl;
  }
return 0;
}
