/*
 * Day 3 selects the block that prints hours, so the output is 8.
 */
#include <cstdio>
int main() {
int day=3;
switch(day){
case 1:
printf("Mon\n");
break;
    case 2: printf("Tue\n"); break;
        case 3:{
    int hours=8;
printf("%d\n",hours);
break;
}
default:
printf("?\n");
}
return 0;
}
