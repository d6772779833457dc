/*
 * The nested loops reach 140; the first do-while stops at 100 and four more passes leave 96.
 */
#include <iostream>
int main() {
	int n=5,sum=0;
    for(int i=1;i<=n;i++){
  for(int j=1;j<=i;j++){
			sum+=i*j;
    }
		}
  while(n>0){
n--;
        do{
    sum-=1;
  }while(sum>100);
   }
	std::cout<<sum<<std::endl;
}
